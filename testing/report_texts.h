#pragma once

#include <QStringList>

#include "core/report/report_model.h"

namespace karmo::testing {

// The texts of the elements of that name, in print order.
inline QStringList NamedTexts(const ReportDocument& doc, const QString& name) {
    QStringList texts;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == name)
                texts << e.text;
    return texts;
}

}  // namespace karmo::testing
