#pragma once

// What other parts of the program call of the stock's logic: picking a stock card from the
// register for a booking form, filling a booking line from the picked card, and posting a
// supplier's delivery. No widget header here; everything else in this folder is private to it.

#include "stock/deliveries/delivery_posting.h"
#include "stock/pickers/stock_pick.h"
