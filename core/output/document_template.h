#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Paths;
class Session;

// Replaces every occurrence of `placeholder` in `text` by `value`, searching on behind each
// inserted value: text a replacement inserted is never searched again, so a value that holds
// its own placeholder is inserted once.
void ReplaceAll(const QString& placeholder, const QString& value, QString& text);

// The extension of filled templates: Karmo.ini [settings] sablony when it consists of letters
// and digits only, else "rtf" (also without Karmo.ini).
QString GetTemplateExtension(const Paths& paths);

// The value as RTF text: "\", "{" and "}" escaped, line breaks as \line, tabs as \tab and every
// character outside ASCII as \uN? (N the signed 16-bit code unit).
QString EscapeRtf(const QString& value);

// A template file read as one text, filled placeholder by placeholder and written to temp/.
// Values are escaped for RTF when the template is RTF (its text opens with "{\rtf"), whatever
// extension the output is given; other templates take them unchanged. The
// template's own bytes are kept: a template that is not valid UTF-8 is read and written as
// Windows-1250.
class DocumentTemplate {
  public:
    // nullopt when the file does not exist, cannot be read, or lies outside `allowedFolder`. A
    // shipped template missing from `allowedFolder` is given to it first (ProvideShippedTemplate).
    static std::optional<DocumentTemplate> load(const QString& path, const QString& allowedFolder,
                                                const QString& outputExtension);

    // ReplaceAll with the value escaped for the output.
    void replace(const QString& placeholder, const QString& value);
    // ReplaceAll with text already written in the output's format (its own RTF control words):
    // the caller escapes what it inserts of the user's values.
    void replaceVerbatim(const QString& placeholder, const QString& text);
    // Whether values are escaped for RTF: the template's text is RTF.
    bool escapesRtf() const;
    const QString& text() const { return text_; }
    const QString& outputExtension() const { return extension_; }

    // Writes the text to temp/<fileName> with CR LF line ends; false after the error box.
    bool save(Session& session, const QString& fileName) const;

  private:
    QString text_;
    QString extension_;
    bool cp1250_ = false;
    bool rtf_ = false;
};

// The placeholders of FillDocumentTemplate with their values, in the order they are filled.
// `dateN` is a date the caller asked for: it fills <datumN>, <datumN+1> and <datumN+2>.
// Placeholders whose source is missing (no selected owner or patient, no valid `dateN`, a
// patient that is not a herd) are left out, so they stay in the document as written.
QList<QPair<QString, QString>> DocumentTemplateValues(Session& session, const QString& freeText,
                                                      const std::optional<QDate>& dateN = std::nullopt);

// Fills a template of Sablony/ from the session's owner, patient, case, visit, user and practice
// and the free text (pieces ended by "|" fill <free0> .. <freeF>) and `dateN` (as above), writes it to
// temp/sestava.<GetTemplateExtension> and opens it. A missing template (or one outside
// Sablony/) only shows "Soubor šablony <path> nenalezen!".
bool FillDocumentTemplate(Session& session, const QString& templatePath, const QString& freeText,
                          const std::optional<QDate>& dateN = std::nullopt);

// ---- Label sheets -------------------------------------------------------------------------------
// A label template has 100 slots of four lines; slot NN line x is the placeholder
// "<stitekNNx>" with NN at least two digits (01 .. 99, 100) and x one of a, b, c, d.

constexpr int kLabelSlots = 100;

QString LabelPlaceholder(int slot, QChar line);
// Sablony/Stitky/ + the file-name part of Karmo.ini [settings] Stitky, or the shipped sheet when
// that is blank (given to the home folder when it lacks it).
QString LabelTemplatePath(const Session& session);
// Puts label k (up to four lines) into slot firstSlot + k; labels beyond slot 100 have no place.
// Then every slot line left, of slots 1 to 100, is emptied.
void FillLabelSlots(DocumentTemplate& sheet, int firstSlot, const QList<QStringList>& labels);
// A label run on the workstation's label template: the missing template gives
// "Soubor šablony štítků <path> nenalezen!"; otherwise the labels fill the slots from
// `firstSlot` and the sheet is written to temp/sestava.<GetTemplateExtension> and opened.
bool PrintLabels(Session& session, int firstSlot, const QList<QStringList>& labels);

// Opens the picture `fileName` of the templates folder (a plan of the kennels or the graves) with
// its program; "Soubor popisu <path> nenalezen" when the practice has none.
void ShowTemplatePicture(Session& session, const QString& fileName);

}  // namespace karmo
