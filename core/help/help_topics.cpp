/*
 * Turns a window's context number into an address in the compiled help, names the help files for
 * the current language, and reads them without a window. HelpTargetOf() is the way in for a topic:
 * it looks the number up through HelpPageOf() and falls back to the contents page. The file paths
 * are built from a folder and a translated stem, so they change with the language while the page
 * addresses do not. HelpReader takes a collection path, sets its engine up once in the constructor
 * and then answers queries from it.
 */
#include "core/help/help_topics.h"

#include <QCoreApplication>
#include <QHelpEngineCore>

namespace karmo {

// The list is built on the first call and shared afterwards, so callers get a reference that stays
// valid while the program runs. The numbers have gaps (19 and 41 have no entry), so a number is
// not a position in the list and has to be searched for. Each number may stand here only once,
// because the lookup stops at the first match.
const QList<std::pair<int, QString>>& HelpTopicPages() {
    // A window that gains a help number gets a page here and in help/karmo.qhp; the help test
    // fails for a number used in the code that has none.
    static const QList<std::pair<int, QString>> pages = {
        {1, QStringLiteral("pages/method.html")},
        {2, QStringLiteral("pages/main_window.html")},
        {3, QStringLiteral("pages/case_card.html")},
        {4, QStringLiteral("pages/document_composer.html")},
        {5, QStringLiteral("pages/registration.html")},
        {6, QStringLiteral("pages/user_card.html")},
        {7, QStringLiteral("pages/visit_list.html")},
        {8, QStringLiteral("pages/bite_protocols.html")},
        {9, QStringLiteral("pages/bite_protocol.html")},
        {10, QStringLiteral("pages/certificates.html")},
        {11, QStringLiteral("pages/certificate.html")},
        {12, QStringLiteral("pages/logbook.html")},
        {13, QStringLiteral("pages/trip.html")},
        {14, QStringLiteral("pages/xray_register.html")},
        {15, QStringLiteral("pages/xray_record.html")},
        {16, QStringLiteral("pages/xray_list.html")},
        {17, QStringLiteral("pages/image_list.html")},
        {18, QStringLiteral("pages/results_list.html")},
        {20, QStringLiteral("pages/owner_animal_list.html")},
        {21, QStringLiteral("pages/patient_owner_list.html")},
        {22, QStringLiteral("pages/owners_list.html")},
        {23, QStringLiteral("pages/owner_change.html")},
        {24, QStringLiteral("pages/species.html")},
        {25, QStringLiteral("pages/breeds.html")},
        {26, QStringLiteral("pages/sexes.html")},
        {27, QStringLiteral("pages/report_purposes.html")},
        {28, QStringLiteral("pages/laboratories.html")},
        {29, QStringLiteral("pages/drug_code_list.html")},
        {30, QStringLiteral("pages/service_price_list.html")},
        {31, QStringLiteral("pages/material_price_list.html")},
        {32, QStringLiteral("pages/package_apply.html")},
        {33, QStringLiteral("pages/package_editor.html")},
        {34, QStringLiteral("pages/diagnoses.html")},
        {35, QStringLiteral("pages/result_templates.html")},
        {36, QStringLiteral("pages/drawing_templates.html")},
        {37, QStringLiteral("pages/cadastral_areas.html")},
        {38, QStringLiteral("pages/recipes.html")},
        {39, QStringLiteral("pages/result.html")},
        {40, QStringLiteral("pages/dasta_results.html")},
        {42, QStringLiteral("pages/services_by_user.html")},
        {43, QStringLiteral("pages/delivery.html")},
        {44, QStringLiteral("pages/purchase_order.html")},
        {45, QStringLiteral("pages/sales_slip.html")},
        {46, QStringLiteral("pages/receipt.html")},
        {47, QStringLiteral("pages/issued_documents.html")},
        {48, QStringLiteral("pages/delivery_notes.html")},
        {49, QStringLiteral("pages/cash_book.html")},
        {50, QStringLiteral("pages/owner_card.html")},
        {51, QStringLiteral("pages/new_patient.html")},
        {52, QStringLiteral("pages/patient_card.html")},
        {53, QStringLiteral("pages/herd_animals.html")},
        {54, QStringLiteral("pages/vaccination.html")},
        {55, QStringLiteral("pages/deworming.html")},
        {56, QStringLiteral("pages/drug_form.html")},
        {57, QStringLiteral("pages/service_booking.html")},
        {58, QStringLiteral("pages/material_booking.html")},
        {59, QStringLiteral("pages/drawings.html")},
        {60, QStringLiteral("pages/appointment.html")},
        {61, QStringLiteral("pages/year_calendar.html")},
        {62, QStringLiteral("pages/code_list_text.html")},
        {63, QStringLiteral("pages/code_list_editor.html")},
        {64, QStringLiteral("pages/calendar.html")},
        {67, QStringLiteral("pages/cash_entry.html")},
        {69, QStringLiteral("pages/image_record.html")},
        {70, QStringLiteral("pages/vat_settings.html")},
        {71, QStringLiteral("pages/text_record.html")},
        {72, QStringLiteral("pages/lab_order.html")},
        {73, QStringLiteral("pages/state_lab_request.html")},
        {74, QStringLiteral("pages/surcharges.html")},
        {75, QStringLiteral("pages/alerts.html")},
        {76, QStringLiteral("pages/alert.html")},
        {77, QStringLiteral("pages/attendance.html")},
        {78, QStringLiteral("pages/attendance_record.html")},
        {80, QStringLiteral("pages/duty_roster.html")},
        {81, QStringLiteral("pages/duty_categories.html")},
        {82, QStringLiteral("pages/calculation_editor.html")},
        {85, QStringLiteral("pages/places.html")},
        {86, QStringLiteral("pages/places_of_origin.html")},
        {87, QStringLiteral("pages/postcodes.html")},
        {88, QStringLiteral("pages/administrations.html")},
        {89, QStringLiteral("pages/received_deliveries.html")},
        {90, QStringLiteral("pages/writeoffs.html")},
        {91, QStringLiteral("pages/rfid_registration.html")},
        {92, QStringLiteral("pages/diagnosis_analysis.html")},
        {93, QStringLiteral("pages/inventory.html")},
        {94, QStringLiteral("pages/delivery_items.html")},
        {95, QStringLiteral("pages/cost_estimate.html")},
        {96, QStringLiteral("pages/merge_owners.html")},
        {97, QStringLiteral("pages/merge_patients.html")},
        {98, QStringLiteral("pages/merge_cases.html")},
        {99, QStringLiteral("pages/advances.html")},
        {100, QStringLiteral("pages/advance.html")},
        {101, QStringLiteral("pages/hospital_list.html")},
        {102, QStringLiteral("pages/invitations.html")},
        {103, QStringLiteral("pages/invitation_format.html")},
        {104, QStringLiteral("pages/passport_registration.html")},
        {105, QStringLiteral("pages/notes.html")},
        {117, QStringLiteral("pages/deleted_items.html")},
        {118, QStringLiteral("pages/withdrawal_periods.html")},
        {119, QStringLiteral("pages/certificate_type0.html")},
        {120, QStringLiteral("pages/certificate_type1.html")},
        {136, QStringLiteral("pages/organ_systems.html")},
        {143, QStringLiteral("pages/inhouse_lab_request.html")},
        {160, QStringLiteral("pages/workplaces.html")},
        {161, QStringLiteral("pages/booking_calendar.html")},
        {169, QStringLiteral("pages/imaging_order.html")},
        {180, QStringLiteral("pages/inhouse_orders_list.html")},
        {244, QStringLiteral("pages/transfer_note.html")},
        {250, QStringLiteral("pages/grooming.html")},
        {300, QStringLiteral("pages/imaging_worklist.html")},
        {337, QStringLiteral("pages/analyser_results.html")},
        {1000, QStringLiteral("pages/weighings.html")},
        {1101, QStringLiteral("pages/pet_hotel.html")},
        {1250, QStringLiteral("pages/cemetery.html")},
        {1251, QStringLiteral("pages/kennels.html")},
        {1378, QStringLiteral("pages/sales_slip_numbering.html")},
        {8112, QStringLiteral("pages/measured_values.html")},
        {13106, QStringLiteral("pages/monthly_takings.html")},
        {14127, QStringLiteral("pages/sql_console.html")},
        {65559, QStringLiteral("pages/received_invoices.html")},
        {65590, QStringLiteral("pages/order_calendar.html")},
        {65599, QStringLiteral("pages/patient_picker.html")},
    };
    return pages;
}

// Compares the numbers one after another, so the order of the table does not matter. 50 gives
// "pages/owner_card.html"; 41 gives an empty string, and so does 0, which a caller must therefore
// tell apart beforehand.
QString HelpPageOf(int context) {
    for (const auto& [topic, page] : HelpTopicPages())
        if (topic == context)
            return page;
    return {};
}

// `page` is a path relative to the virtual folder, without a leading slash, as the table holds it.
QUrl HelpPageUrl(const QString& page) {
    // All three parts are filled in by one arg() call, so a percent sign in a page name is not
    // taken for a placeholder.
    return QUrl(QStringLiteral("qthelp://%1/%2/%3")
                    .arg(QLatin1String(kHelpNamespace), QLatin1String(kHelpVirtualFolder), page));
}

// The contents page has no number in the table, so it is named here directly.
QUrl HelpContentsUrl() {
    return HelpPageUrl(QStringLiteral("index.html"));
}

HelpTarget HelpTargetOf(int context) {
    if (context == 0)
        return {HelpContentsUrl(), true};
    const QString page = HelpPageOf(context);
    // The three outcomes: 0 gives the contents with true, 50 the owner card with true, 41 the
    // contents with false.
    if (page.isEmpty())
        return {HelpContentsUrl(), false};
    return {HelpPageUrl(page), true};
}

// This is the folder of the executable, not the current directory, so the way the program was
// started makes no difference. The application object must exist before the call.
QString HelpFolder() {
    return QCoreApplication::applicationDirPath();
}

QString HelpFileStem() {
    // Without a matching translation the source text "karmo" itself comes back, which is the Czech
    // stem. The third argument is part of the key under which the translation is found, so
    // changing its wording loses the other language's stem until the translation file is updated
    // as well.
    return QCoreApplication::translate("Help", "karmo", "the name of the help files in this language");
}

// The stem is looked up at each call, so a path kept from before a language switch still names the
// former language's file. Whether the file exists is not checked here.
QString HelpDocumentationPath(const QString& folder) {
    return folder + QLatin1Char('/') + HelpFileStem() + QLatin1String(".qch");
}

// The collection is the file HelpReader opens; the .qch beside it holds the pages themselves. For
// the folder "bin" and the Czech stem this gives "bin/karmo.qhc".
QString HelpCollectionPath(const QString& folder) {
    return folder + QLatin1Char('/') + HelpFileStem() + QLatin1String(".qhc");
}

HelpReader::HelpReader(const QString& collectionFile)
    : engine_(std::make_unique<QHelpEngineCore>(collectionFile)) {
    // Set before setupData() opens the collection, so that the setup already runs in read-only
    // mode. This matters where the program's folder cannot be written to.
    engine_->setReadOnly(true);
    // A failure throws nothing; it is only remembered here, so callers ask isReady() before they
    // rely on the other methods.
    ready_ = engine_->setupData();
}

// Defined here and not in the header, where QHelpEngineCore is only declared: unique_ptr needs the
// complete type to delete the engine.
HelpReader::~HelpReader() = default;

QString HelpReader::error() const {
    // The text comes from the engine as it stands now, so it should be read right after the
    // failure it is to explain.
    return engine_->error();
}

QStringList HelpReader::namespaces() const {
    // Both languages register the same namespace, so this list tells whether the help is there but
    // not in which language.
    return engine_->registeredDocumentations();
}

QByteArray HelpReader::fileData(const QUrl& url) const {
    // Expects a full address as HelpPageUrl() builds it, not the bare page path from the table.
    return engine_->fileData(url);
}

}  // namespace karmo
