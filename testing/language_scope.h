#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QStringList>

#include "app/language.h"

namespace karmo::testing {

// The interface in English for the life of the object, given back to Czech however the test ends.
class EnglishForAWhile {
  public:
    EnglishForAWhile() { EXPECT_TRUE(SwitchLanguage(Language::English)); }
    ~EnglishForAWhile() { SwitchLanguage(Language::Czech); }
    EnglishForAWhile(const EnglishForAWhile&) = delete;
    EnglishForAWhile& operator=(const EnglishForAWhile&) = delete;
};

// Switches the interface language, as the main menu's language item does.
inline bool SwitchTo(Language language) {
    return SwitchLanguage(language);
}

// The column titles of a grid's model, in their order.
inline QStringList ColumnTitles(const QAbstractItemModel* model) {
    QStringList list;
    for (int c = 0; c < model->columnCount(); ++c)
        list << model->headerData(c, Qt::Horizontal).toString();
    return list;
}

}  // namespace karmo::testing
