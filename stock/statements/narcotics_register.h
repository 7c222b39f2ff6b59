#pragma once

#include <QDate>
#include <QString>

namespace karmo {

class Session;

// "Evidenční kniha návykových látek": for every card of the store marked as an addictive substance,
// its movements of the period from the movement journal with the level before and after each and
// the case it went to; a card without movements in the period shows its level. Written as
// temp/sestava.xlsx, announced and opened. A store whose movements are not journalled is refused;
// cards whose movements could not be read are counted and the count is reported. False when no
// book was written.
bool WriteNarcoticsRegister(Session& session, const QString& storeTable, const QDate& from, const QDate& to);

}  // namespace karmo
