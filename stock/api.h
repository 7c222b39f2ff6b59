#pragma once

// What other parts of the program call of the stock's logic: picking a stock card from the
// register for a booking form, and filling a booking line from the picked card. No widget header
// here; everything else in this folder is private to it.

#include "stock/pickers/stock_pick.h"
