#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QFont;

// The page model of printed reports. A report fills bands with positioned texts, lines, boxes
// and pictures; laying the report out breaks the bands into pages, and the pages paint
// themselves on a printer, a PDF file or the preview (report_render.h). All positions and
// sizes are millimetres.
namespace karmo {

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;  // a word of a printed form crossed out as not applying
};

enum class ReportBandKind {
    PageHeader,
    Title,
    ColumnHeader,
    GroupHeader,
    Detail,
    Child,
    GroupFooter,
    Summary,
    PageFooter
};

// One thing printed on a band or a page.
struct ReportElement {
    enum class Kind { Text, Line, Box, Picture };

    Kind kind = Kind::Text;
    // On a band: from the band's top-left corner (the left margin). On a laid-out page: from the
    // paper's top-left corner. A line runs from the rectangle's top-left to its bottom-right.
    QRectF rect;
    QString name;  // optional, to find the element again (tests, reports that fill it late)

    // Text: drawn from the rectangle's top; the alignment places each line left, centred or
    // right within the rectangle's width.
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;    // lines break at the rectangle's width
    bool stretch = false;     // the text grows downwards as far as it needs, and its band with it
    bool pageNumber = false;  // `text` is a pattern: %1 the page number, %2 the page count
    QColor color = Qt::black;
    // Filled by the layout: the lines as printed and their spacing. A plain text that is too long
    // runs beyond its rectangle; a wrapped text that does not stretch keeps the lines that fit.
    QStringList lines;
    double lineHeight = 0;

    double penWidth = 0.2;  // Line, Box
    // Line, Box: the ends at the band's designed bottom follow it when its texts make it grow, so
    // a frame drawn round a band still closes below a stretched text.
    bool followsBandBottom = false;
    // Box: filled with `color` inside its frame (a coloured cell of a printed grid).
    bool filled = false;
    // Picture, stretched to the rectangle. Held apart: a report has hundreds of thousands of
    // texts and lines and few pictures.
    std::shared_ptr<const QImage> picture;
    const QImage& image() const;
};

}  // namespace karmo

// A long report holds hundreds of thousands of elements and bands: their lists grow by
// reallocating in place rather than by moving each one.
Q_DECLARE_TYPEINFO(karmo::ReportFont, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(karmo::ReportElement, Q_RELOCATABLE_TYPE);

namespace karmo {

// A band as a report fills it. The add functions return the new element, valid until the next
// one is added, so that a caller can name it or change its options.
class ReportBand {
  public:
    explicit ReportBand(ReportBandKind kind = ReportBandKind::Detail, double height = 0, QString name = {});

    ReportBandKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    // The band begins a new page unless it would be the first band on its page anyway.
    bool startsNewPage() const { return startsNewPage_; }
    void setStartsNewPage(bool on) { startsNewPage_ = on; }
    // A group header that is printed again at the top of each further page its group continues
    // on, under the page header and the column header. Its group runs until the next group header
    // of the same or an outer level, the group footer of its level (which still belongs to it) or
    // the summary.
    bool repeatsOnNewPage() const { return repeatsOnNewPage_; }
    void setRepeatsOnNewPage(bool on) { repeatsOnNewPage_ = on; }
    // The nesting of a group header or footer: 0 the outermost group, 1 a group inside it, ...
    int groupLevel() const { return groupLevel_; }
    void setGroupLevel(int level) { groupLevel_ = level; }

    ReportElement& addText(const QRectF& rect, const QString& text, const ReportFont& font = {},
                           Qt::Alignment alignment = Qt::AlignLeft);
    // Word-wrapped text that grows downwards with its lines (a memo, a record text).
    ReportElement& addStretchText(const QRectF& rect, const QString& text, const ReportFont& font = {},
                                  Qt::Alignment alignment = Qt::AlignLeft);
    // The page number, written through `pattern`: "%1" the page, "%2" the page count.
    ReportElement& addPageNumber(const QRectF& rect, const QString& pattern, const ReportFont& font = {},
                                 Qt::Alignment alignment = Qt::AlignLeft);
    ReportElement& addLine(const QPointF& from, const QPointF& to, double penWidth = 0.2);
    ReportElement& addBox(const QRectF& rect, double penWidth = 0.2);
    ReportElement& addPicture(const QRectF& rect, const QImage& image);

    const QList<ReportElement>& elements() const { return elements_; }
    // Room for `count` elements: a line of a long list, filled the same way a hundred thousand
    // times, is then made in one step rather than grown.
    void reserve(qsizetype count) { elements_.reserve(count); }

  private:
    friend class Report;  // takes the elements over when it lays out a report no longer needed

    ReportElement& add(ReportElement element);

    ReportBandKind kind_;
    QString name_;
    double height_;
    bool startsNewPage_ = false;
    bool repeatsOnNewPage_ = false;
    int groupLevel_ = 0;
    QList<ReportElement> elements_;
};

}  // namespace karmo

Q_DECLARE_TYPEINFO(karmo::ReportBand, Q_RELOCATABLE_TYPE);

namespace karmo {

struct ReportPageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    QSizeF paperSize() const;  // as oriented
    double contentWidth() const;
    double contentHeight() const;
};

// Where a band landed on a page.
struct ReportPlacedBand {
    ReportBandKind kind;
    QString name;
    double top = 0;  // from the paper's top edge
    double height = 0;
    bool continued = false;  // the rest of a band that began on an earlier page
};

}  // namespace karmo

Q_DECLARE_TYPEINFO(karmo::ReportPlacedBand, Q_RELOCATABLE_TYPE);

namespace karmo {

struct ReportPage {
    QList<ReportPlacedBand> bands;  // in print order
    QList<ReportElement> elements;  // in print order, positioned on the paper

    // The texts of the page in print order (a page number as printed).
    QStringList texts() const;
};

}  // namespace karmo

Q_DECLARE_TYPEINFO(karmo::ReportPage, Q_RELOCATABLE_TYPE);

namespace karmo {

// A laid-out report: what the preview shows and the printer prints.
struct ReportDocument {
    ReportPageSetup setup;
    QList<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    QStringList texts() const;
    // The first element of that name, on the given page (1-based) or on any page (0).
    const ReportElement* find(const QString& name, int page = 0) const;
};

// How far a report has come: called once per record with the number of records, or with
// kReportTotalUnknown by a report laid out as its statement delivers the rows, whose number is
// known only after the last one.
using ReportProgress = std::function<void(int total)>;
inline constexpr int kReportTotalUnknown = -1;

// A report being put together: the bands that repeat on every page, the title, and the flow of
// detail, group, child and summary bands in print order.
//
// Each page prints the page header at the top margin, on the first page the title bands, then
// the column header, then the headers of the groups that continue from the page before and ask
// to be repeated, then the flow, and the page footer at the bottom margin. A band that does
// not fit on what is left of a page goes to the next one; a band taller than a whole page is cut
// between the lines of its stretching texts and goes on over as many pages as it needs. A group
// header never ends a page alone: it goes to the page where the first line of the band after it
// stands.
class Report {
  public:
    explicit Report(ReportPageSetup setup = {});
    ~Report();
    Report(const Report& other);
    Report& operator=(const Report& other);
    Report(Report&&) noexcept;
    Report& operator=(Report&&) noexcept;

    const ReportPageSetup& pageSetup() const { return setup_; }
    double contentWidth() const { return setup_.contentWidth(); }

    void setPageHeader(ReportBand band) { pageHeader_ = std::move(band); }
    void setColumnHeader(ReportBand band) { columnHeader_ = std::move(band); }
    // Whether a page that begins at or after the first summary band carries the column header
    // (on by default); off, a page holding only the summary has no column headings.
    void setColumnHeaderOnSummaryPages(bool on) { columnHeaderOnSummaryPages_ = on; }
    void setPageFooter(ReportBand band) { pageFooter_ = std::move(band); }
    void addTitle(ReportBand band) { titles_.append(std::move(band)); }
    void addBand(ReportBand band);
    // From the first band of the flow on, each band added is laid out at once and its elements go
    // straight to their page, so a report of a hundred thousand lines is not held as bands and
    // again as pages. The page setup, the page bands and the titles are then final: set them
    // before the first band.
    void layOutAsAdded();

    ReportDocument layout() const&;
    // The same layout from a report no longer needed (`std::move(report).layout()`): its bands are
    // handed over to the pages one by one instead of being copied, so a long report is not held
    // twice in memory.
    ReportDocument layout() &&;

  private:
    class Layout;

    // Lays out the titles and the flow given, or the report's own when they are null.
    ReportDocument layOut(QList<ReportBand>* titles, QList<ReportBand>* flow) const;

    ReportPageSetup setup_;
    std::optional<ReportBand> pageHeader_;
    std::optional<ReportBand> columnHeader_;
    bool columnHeaderOnSummaryPages_ = true;
    std::optional<ReportBand> pageFooter_;
    QList<ReportBand> titles_;
    QList<ReportBand> flow_;
    bool layOutAsAdded_ = false;
    std::unique_ptr<Layout> laying_;  // the flow laid out so far, when laid out as added
};

// A printed report of the system (a Tfrep... form): it only fills the model.
class ReportForm {
  public:
    virtual ~ReportForm() = default;
    // Reads its data and lays itself out; calls `progress` once per record of its main query.
    virtual ReportDocument build(const ReportProgress& progress) = 0;
};

// The Qt font of a report font.
QFont ReportQFont(const ReportFont& font);
// The width in millimetres of a one-line text at the font, measured as the layout measures its
// texts: what a caption's box needs to hold it.
double ReportTextWidth(const QString& text, const ReportFont& font);

}  // namespace karmo
