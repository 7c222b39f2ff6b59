#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The practice's fixed list of drug groups. A stock card, a drug of the code list and a drug line
// booked on a visit keep their group as its number in this list: 0 is no group, 1 to 27 the
// groups below. The drug code list offers only the first 19; the stock cards all of them. The
// editors and the statements by group read the names here, so that a number means one group
// everywhere.
namespace karmo {

inline constexpr int kDrugGroupCount = 27;
// The groups the drug code list offers: 1 to this.
inline constexpr int kCodeListDrugGroupCount = 19;

inline constexpr const char* kDrugGroups[kDrugGroupCount + 1] = {
    "",
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "antibiotika k med. KS"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "antiparasitika k med. KS"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "antibiotika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "antiparasitika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "antimykotika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "chemoterapeutika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "biopreparáty"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "antiflogistika,antihistaminika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "hormony"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "anestetika,hyp.,sed.,antiepileptika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "antiemetika,antivertigin,antiulcerosa"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "kardiaka,antihyperten,antiarytmika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "vitaminy"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "dermatologika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "oftalmologika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "cytostatika,imunosupresiva"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "diagnostika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "desinficiencia,antiseptika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "ostatní"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "diety"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "krmiva"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "zdravotnický materiál"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "probiotika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "minerály"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "analgetika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "spasmolytika"),
    QT_TRANSLATE_NOOP("karmo::DrugGroup", "psychofarmaka"),
};

// The name of a group in the interface language; empty for 0 (no group) and for a number that is
// no group.
inline QString DrugGroupName(int group) {
    if (group <= 0 || group > kDrugGroupCount)
        return {};
    return QCoreApplication::translate("karmo::DrugGroup", kDrugGroups[group]);
}

// The entries of a group list from the empty entry 0 to `last`, so that an entry's index is its
// group's number.
inline QStringList DrugGroupNames(int last = kDrugGroupCount) {
    QStringList names;
    for (int group = 0; group <= last && group <= kDrugGroupCount; ++group)
        names << DrugGroupName(group);
    return names;
}

}  // namespace karmo
