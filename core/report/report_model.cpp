#include "core/report/report_model.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QTextLayout>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace karmo {

// The layout's own pieces; named, as the report's Layout keeps some of them.
namespace report_layout {

// Texts are measured on a 1200 dpi reference and positioned in millimetres; fonts are unhinted,
// so the widths hold on any printer and in the preview.
constexpr double kMeasureDpi = 1200;
constexpr double kMmPerInch = 25.4;
constexpr double kEpsilon = 0.001;

const QImage& MeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double PxToMm(double px) {
    return px * kMmPerInch / kMeasureDpi;
}
double MmToPx(double mm) {
    return mm * kMeasureDpi / kMmPerInch;
}

QString WithoutTrailingBlanks(QString line) {
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

// The fonts of one layout, each made and measured once: a long report has thousands of text
// elements in a handful of fonts, and making a font's metrics anew for each of them cost more than
// reading the report's rows.
class LayoutFonts {
  public:
    struct Entry {
        ReportFont key;
        QFont font;
        QFontMetricsF metrics;
        double lineHeight = 0;  // mm
    };

    const Entry& get(const ReportFont& f) {
        if (last_ && Same(last_->key, f))
            return *last_;
        for (const auto& entry : entries_) {
            if (Same(entry->key, f)) {
                last_ = entry.get();
                return *last_;
            }
        }
        const QFont font = ReportQFont(f);
        QFontMetricsF metrics(font, device());
        const double lineHeight = PxToMm(metrics.lineSpacing());
        entries_.push_back(std::make_unique<Entry>(Entry{f, font, metrics, lineHeight}));
        last_ = entries_.back().get();
        return *last_;
    }

    static QPaintDevice* device() { return const_cast<QImage*>(&MeasureDevice()); }

  private:
    static bool Same(const ReportFont& a, const ReportFont& b) {
        return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
               a.strikeOut == b.strikeOut && a.family == b.family;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* last_ = nullptr;
};

// Characters a one-line paragraph may hold for the quick width test; anything that could make the
// text layout break or measure differently (tabs, separators, controls) takes the full layout.
bool PlainForQuickFit(const QString& paragraph) {
    for (const QChar c : paragraph) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x2028 || u == 0x2029 || u == 0x00AD || c.isSurrogate())
            return false;
    }
    return true;
}

void LayoutText(ReportElement& e, LayoutFonts& fonts) {
    const LayoutFonts::Entry& measured = fonts.get(e.font);
    e.lineHeight = measured.lineHeight;
    QStringList paragraphs;
    if (e.text.contains(QLatin1Char('\n')) || e.text.contains(QLatin1Char('\r'))) {
        QString text = e.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paragraphs = text.split(QLatin1Char('\n'));
    } else {
        paragraphs = QStringList{e.text};
    }

    QStringList lines;
    if (!e.wordWrap) {
        lines = paragraphs;
    } else {
        const double width = MmToPx(e.rect.width());
        for (const QString& paragraph : paragraphs) {
            if (paragraph.isEmpty()) {
                lines << QString();
                continue;
            }
            // Most wrapped texts are short: one that is plainly narrower than its rectangle is one
            // line, as the text layout would make it, without laying it out.
            if (PlainForQuickFit(paragraph) &&
                measured.metrics.horizontalAdvance(paragraph) < width * 0.98 - 1) {
                lines << WithoutTrailingBlanks(paragraph);
                continue;
            }
            QTextLayout layout(paragraph, measured.font, LayoutFonts::device());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                lines << WithoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
            }
            layout.endLayout();
        }
    }
    if (e.stretch) {
        e.rect.setHeight(std::max(e.rect.height(), lines.size() * e.lineHeight));
    } else if (e.wordWrap && e.lineHeight > 0) {
        const qsizetype fit =
            std::max<qsizetype>(1, qsizetype(std::floor(e.rect.height() / e.lineHeight + kEpsilon)));
        lines = lines.mid(0, fit);
    }
    e.lines = std::move(lines);
}

// A band with its texts laid out and its final height.
struct LaidBand {
    ReportBandKind kind = ReportBandKind::Detail;
    QString name;
    double height = 0;
    QList<ReportElement> elements;
    bool continued = false;
};

// Lays out the band's texts in `elements`, the band's own list: a report laid out as it goes out
// of use hands it over, and the texts are laid out where they stand; otherwise the list is shared
// with the band and copied once, at the first change.
LaidBand Measure(const ReportBand& band, QList<ReportElement> elements, LayoutFonts& fonts) {
    LaidBand laid{band.kind(), band.name(), band.height(), std::move(elements), false};
    double growth = 0;
    double lowest = 0;
    for (ReportElement& e : laid.elements) {
        if (e.kind == ReportElement::Kind::Text) {
            const double designed = e.rect.height();
            LayoutText(e, fonts);
            if (e.stretch) {
                growth = std::max(growth, e.rect.height() - designed);
                lowest = std::max(lowest, e.rect.bottom());
            }
        }
    }
    laid.height = std::max(laid.height + growth, lowest);
    const double grown = laid.height - band.height();
    if (grown > kEpsilon) {
        for (ReportElement& e : laid.elements) {
            if (!e.followsBandBottom ||
                (e.kind != ReportElement::Kind::Line && e.kind != ReportElement::Kind::Box))
                continue;
            QPointF a = e.rect.topLeft();
            QPointF b = e.rect.bottomRight();
            if (a.y() >= band.height() - kEpsilon)
                a.ry() += grown;
            if (b.y() >= band.height() - kEpsilon)
                b.ry() += grown;
            e.rect = QRectF(a, b);
        }
    }
    return laid;
}

LaidBand Measure(const ReportBand& band, LayoutFonts& fonts) {
    return Measure(band, band.elements(), fonts);
}

bool HasContent(const LaidBand& band) {
    for (const auto& e : band.elements) {
        if (e.kind == ReportElement::Kind::Picture)
            return true;
        if (e.kind == ReportElement::Kind::Text && !e.lines.isEmpty())
            return true;
    }
    return false;
}

// Cuts a band at `cut` (from its top): what lies above goes on this page, the rest on the next.
// Stretching texts are cut between their lines, lines and boxes are cut in two, pictures and
// single-line texts that cross the cut move down whole.
std::pair<LaidBand, LaidBand> Split(const LaidBand& band, double cut) {
    LaidBand first{band.kind, band.name, cut, {}, band.continued};
    LaidBand rest{band.kind, band.name, 0, {}, true};
    double restHeight = band.height - cut;
    auto toRest = [&](ReportElement e) {
        restHeight = std::max(restHeight, e.rect.normalized().bottom());
        rest.elements << e;
    };
    for (const ReportElement& e : band.elements) {
        const QRectF r = e.rect.normalized();
        if (r.bottom() <= cut + kEpsilon) {
            first.elements << e;
            continue;
        }
        if (r.top() >= cut - kEpsilon) {
            ReportElement moved = e;
            moved.rect.translate(0, -cut);
            toRest(moved);
            continue;
        }
        switch (e.kind) {
            case ReportElement::Kind::Text: {
                const qsizetype n = e.lines.size();
                qsizetype k = 0;
                if ((n > 1 || e.stretch) && e.lineHeight > 0)
                    k = std::clamp<qsizetype>(
                        qsizetype(std::floor((cut - r.top()) / e.lineHeight + kEpsilon)), 0, n);
                if (k > 0) {
                    ReportElement upper = e;
                    upper.lines = e.lines.mid(0, k);
                    upper.text = upper.lines.join(QLatin1Char('\n'));
                    upper.rect.setHeight(k * e.lineHeight);
                    first.elements << upper;
                    if (k < n) {
                        ReportElement lower = e;
                        lower.lines = e.lines.mid(k);
                        lower.text = lower.lines.join(QLatin1Char('\n'));
                        lower.rect = QRectF(r.left(), 0, r.width(), (n - k) * e.lineHeight);
                        toRest(lower);
                    }
                } else {
                    ReportElement moved = e;
                    moved.rect.moveTop(0);
                    toRest(moved);
                }
                break;
            }
            case ReportElement::Kind::Line: {
                QPointF a = e.rect.topLeft();
                QPointF b = e.rect.bottomRight();
                if (a.y() > b.y())
                    std::swap(a, b);
                const double t = (cut - a.y()) / (b.y() - a.y());
                const QPointF at(a.x() + t * (b.x() - a.x()), cut);
                ReportElement upper = e;
                upper.rect = QRectF(a, at);
                first.elements << upper;
                ReportElement lower = e;
                lower.rect = QRectF(QPointF(at.x(), 0), QPointF(b.x(), b.y() - cut));
                toRest(lower);
                break;
            }
            case ReportElement::Kind::Box: {
                ReportElement upper = e;
                upper.rect = QRectF(r.left(), r.top(), r.width(), cut - r.top());
                first.elements << upper;
                ReportElement lower = e;
                lower.rect = QRectF(r.left(), 0, r.width(), r.bottom() - cut);
                toRest(lower);
                break;
            }
            case ReportElement::Kind::Picture: {
                ReportElement moved = e;
                moved.rect.moveTop(0);
                toRest(moved);
                break;
            }
        }
    }
    rest.height = restHeight;
    return {first, rest};
}

// Lays bands out one after another in the order given, on a thread of its own: a report laid out
// as added goes on reading its rows and filling its next bands meanwhile, so a long report costs
// about what reading its rows costs. The layout touches nothing but its own pages and fonts
// (measured on an image, which any thread may do).
class BandThread {
  public:
    explicit BandThread(std::function<void(ReportBand&)> layOut)
        : layOut_(std::move(layOut)), thread_([this] { run(); }) {}
    // Lays out the bands still waiting, then ends.
    ~BandThread() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        added_.notify_one();
        thread_.join();
    }
    BandThread(const BandThread&) = delete;
    BandThread& operator=(const BandThread&) = delete;

    void add(ReportBand band) {
        std::unique_lock lock(mutex_);
        // Waiting bands hold their texts: a reading far ahead of the layout waits for it.
        taken_.wait(lock, [this] { return queue_.size() < kWaitingBands; });
        queue_.push_back(std::move(band));
        // Handed over a batch at a time: waking the thread for every band of a long report costs
        // more than laying the band out.
        const bool batch = queue_.size() == kBatch;
        lock.unlock();
        if (batch)
            added_.notify_one();
    }
    // Returns once every band given is laid out.
    void drain() {
        std::unique_lock lock(mutex_);
        flushing_ = true;
        added_.notify_one();
        idle_.wait(lock, [this] { return queue_.empty() && !working_; });
        flushing_ = false;
    }

  private:
    static constexpr size_t kBatch = 256;
    static constexpr size_t kWaitingBands = 4096;

    void run() {
        std::vector<ReportBand> bands;
        std::unique_lock lock(mutex_);
        while (true) {
            added_.wait(lock, [this] {
                return queue_.size() >= kBatch || (flushing_ && !queue_.empty()) || stopping_;
            });
            if (queue_.empty())
                return;
            bands.swap(queue_);
            working_ = true;
            lock.unlock();
            taken_.notify_all();
            for (ReportBand& band : bands)
                layOut_(band);
            bands.clear();
            lock.lock();
            working_ = false;
            idle_.notify_all();
        }
    }

    std::function<void(ReportBand&)> layOut_;
    std::mutex mutex_;
    std::condition_variable added_, taken_, idle_;
    std::vector<ReportBand> queue_;
    bool working_ = false;
    bool flushing_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: started once the members above are made
};

// The thread of a layout laid out as added. A copy of the layout (made once the thread has laid
// out every band given) starts without one.
struct BandThreadSlot {
    std::unique_ptr<BandThread> thread;
    BandThreadSlot() = default;
    BandThreadSlot(const BandThreadSlot&) {}
    BandThreadSlot& operator=(const BandThreadSlot&) {
        thread.reset();
        return *this;
    }
};

}  // namespace report_layout

QFont ReportQFont(const ReportFont& f) {
    QFont font(f.family);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // Ligatures would put one glyph for "fi" into printed files, which then cannot be searched
    // for the letters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double ReportTextWidth(const QString& text, const ReportFont& font) {
    const QFontMetricsF metrics(ReportQFont(font), report_layout::LayoutFonts::device());
    return report_layout::PxToMm(metrics.horizontalAdvance(text));
}

const QImage& ReportElement::image() const {
    static const QImage none;
    return picture ? *picture : none;
}

// ---- ReportBand ---------------------------------------------------------------------------------

ReportBand::ReportBand(ReportBandKind kind, double height, QString name)
    : kind_(kind), name_(std::move(name)), height_(height) {}

ReportElement& ReportBand::add(ReportElement element) {
    // A long report keeps every band until it is laid out. Doubling would leave a band of eleven
    // texts room for eighteen; growing by half wastes little of the memory a report holds.
    if (elements_.size() == elements_.capacity()) {
        QList<ReportElement> grown;
        grown.reserve(std::max<qsizetype>(2, elements_.size() + elements_.size() / 2));
        for (ReportElement& e : elements_)
            grown.append(std::move(e));
        elements_.swap(grown);
    }
    elements_.append(std::move(element));
    return elements_.last();
}

ReportElement& ReportBand::addText(const QRectF& rect, const QString& text, const ReportFont& font,
                                   Qt::Alignment alignment) {
    ReportElement e;
    e.rect = rect;
    e.text = text;
    e.font = font;
    e.alignment = alignment;
    return add(std::move(e));
}

ReportElement& ReportBand::addStretchText(const QRectF& rect, const QString& text, const ReportFont& font,
                                          Qt::Alignment alignment) {
    ReportElement& e = addText(rect, text, font, alignment);
    e.wordWrap = true;
    e.stretch = true;
    return e;
}

ReportElement& ReportBand::addPageNumber(const QRectF& rect, const QString& pattern, const ReportFont& font,
                                         Qt::Alignment alignment) {
    ReportElement& e = addText(rect, pattern, font, alignment);
    e.pageNumber = true;
    return e;
}

ReportElement& ReportBand::addLine(const QPointF& from, const QPointF& to, double penWidth) {
    ReportElement e;
    e.kind = ReportElement::Kind::Line;
    e.rect = QRectF(from, to);
    e.penWidth = penWidth;
    return add(std::move(e));
}

ReportElement& ReportBand::addBox(const QRectF& rect, double penWidth) {
    ReportElement e;
    e.kind = ReportElement::Kind::Box;
    e.rect = rect;
    e.penWidth = penWidth;
    return add(std::move(e));
}

ReportElement& ReportBand::addPicture(const QRectF& rect, const QImage& image) {
    ReportElement e;
    e.kind = ReportElement::Kind::Picture;
    e.rect = rect;
    e.picture = std::make_shared<const QImage>(image);
    return add(std::move(e));
}

// ---- Page set-up and pages ----------------------------------------------------------------------

QSizeF ReportPageSetup::paperSize() const {
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

double ReportPageSetup::contentWidth() const {
    return paperSize().width() - margins.left() - margins.right();
}

double ReportPageSetup::contentHeight() const {
    return paperSize().height() - margins.top() - margins.bottom();
}

QStringList ReportPage::texts() const {
    QStringList texts;
    for (const auto& e : elements)
        if (e.kind == ReportElement::Kind::Text)
            texts << e.text;
    return texts;
}

QStringList ReportDocument::texts() const {
    QStringList texts;
    for (const auto& page : pages)
        texts << page.texts();
    return texts;
}

const ReportElement* ReportDocument::find(const QString& name, int page) const {
    for (int p = 0; p < pageCount(); ++p) {
        if (page > 0 && p != page - 1)
            continue;
        for (const auto& e : pages[p].elements)
            if (e.name == name)
                return &e;
    }
    return nullptr;
}

// ---- Layout -------------------------------------------------------------------------------------

// Lays a report out band by band: the page bands are measured first, the titles placed, then each
// band of the flow goes onto the pages as it comes. A report laid out as its bands are added keeps
// one of these from the first band of its flow; a whole report is laid out through one at once.
class Report::Layout {
    using LaidBand = report_layout::LaidBand;
    using LayoutFonts = report_layout::LayoutFonts;

  public:
    explicit Layout(const Report& report)
        : doc_{report.setup_, {}},
          left_(report.setup_.margins.left()),
          top_(report.setup_.margins.top()),
          columnHeaderOnSummaryPages_(report.columnHeaderOnSummaryPages_),
          fonts_(std::make_shared<LayoutFonts>()) {
        const double bottom = report.setup_.paperSize().height() - report.setup_.margins.bottom();
        if (report.pageHeader_)
            header_ = report_layout::Measure(*report.pageHeader_, *fonts_);
        if (report.columnHeader_)
            columns_ = report_layout::Measure(*report.columnHeader_, *fonts_);
        if (report.pageFooter_)
            footer_ = report_layout::Measure(*report.pageFooter_, *fonts_);
        footerTop_ = bottom - (footer_ ? footer_->height : 0);
        freshStart_ = top_ + (header_ ? header_->height : 0) + (columns_ ? columns_->height : 0);
        // The first page has the title between the page header and the column header.
        startPage(false);
    }

    // A band of the flow laid out as added: on the layout's thread, in the order added.
    void add(ReportBand band) {
        if (!thread_.thread)
            thread_.thread = std::make_unique<report_layout::BandThread>(
                [this](ReportBand& b) { flowBand(b, handedOver(b)); });
        thread_.thread->add(std::move(band));
    }
    // Returns once every band added is on its page.
    void settle() {
        if (thread_.thread)
            thread_.thread->drain();
    }
    // Every band added is on its page and the thread has ended.
    void endThread() { thread_.thread.reset(); }
    // A copy of a layout shares its fonts until it is given its own here.
    void measureWithOwnFonts() { fonts_ = std::make_shared<LayoutFonts>(); }

    // A band of the report's own (copied from a shared list) or one handed over (emptied).
    LaidBand measured(const ReportBand& band) { return report_layout::Measure(band, *fonts_); }
    LaidBand handedOver(ReportBand& band) {
        return report_layout::Measure(band, std::exchange(band.elements_, {}), *fonts_);
    }

    void title(LaidBand band) { flow(std::move(band)); }

    // After the titles: the column header under them, or on a page of its own when it no longer fits.
    void endTitles() {
        if (!columns_ || columnsPlaced_)
            return;
        if (columns_->height <= footerTop_ - y_ + report_layout::kEpsilon) {
            placeHere(*columns_);
            columnsPlaced_ = true;
        } else {
            startPage(true);
        }
    }

    // A band of the flow, `laid` its measured elements. A group header waits for the band after it:
    // it stands on the page where its group's first line does.
    void flowBand(const ReportBand& band, LaidBand laid) {
        held_.append(
            {band.kind(), band.groupLevel(), band.repeatsOnNewPage(), band.startsNewPage(), std::move(laid)});
        if (band.kind() != ReportBandKind::GroupHeader)
            placeHeld();
    }

    // The footer on every page and the page numbers filled in, now that the page count is known.
    ReportDocument finish() && {
        placeHeld();  // group headers that end the report
        const int count = doc_.pageCount();
        for (int p = 0; p < count; ++p) {
            ReportPage& page = doc_.pages[p];
            if (footer_) {
                // Not through `place`: the footer's page numbers are found below with the others.
                const qsizetype first = page.elements.size();
                page.bands.append(
                    {footer_->kind, footer_->name, footerTop_, footer_->height, footer_->continued});
                for (ReportElement e : footer_->elements) {
                    e.rect.translate(left_, footerTop_);
                    page.elements.append(std::move(e));
                }
                for (qsizetype i = first; i < page.elements.size(); ++i)
                    if (page.elements[i].pageNumber)
                        pageNumbers_[p].append(i);
            }
            for (const qsizetype i : std::as_const(pageNumbers_[p])) {
                ReportElement& e = page.elements[i];
                e.text.replace(QLatin1String("%1"), QString::number(p + 1))
                    .replace(QLatin1String("%2"), QString::number(count));
                e.lines = QStringList{e.text};
            }
        }
        return std::move(doc_);
    }

  private:
    // A group whose header is repeated on the pages it continues on.
    struct OpenGroup {
        int level = 0;
        LaidBand header;
    };
    // A band of the flow as given, waiting to be placed.
    struct HeldBand {
        ReportBandKind kind;
        int level = 0;
        bool repeats = false;
        bool startsNewPage = false;
        LaidBand laid;
    };

    // The first level of the groups a band ends before it is placed, so that a page it begins does
    // not repeat them: a group header ends the groups of its level and those inside, a footer the
    // groups inside its own, the summary all of them; other bands end none.
    static int endsFromLevel(const HeldBand& band) {
        switch (band.kind) {
            case ReportBandKind::GroupHeader:
                return band.level;
            case ReportBandKind::GroupFooter:
                return band.level + 1;
            case ReportBandKind::Summary:
                return 0;
            default:
                return std::numeric_limits<int>::max();
        }
    }
    void endGroupsBefore(const HeldBand& band) {
        summaryReached_ = summaryReached_ || band.kind == ReportBandKind::Summary;
        endGroups(endsFromLevel(band));
    }

    // The group headers held and the band after them. They begin the next page together when that
    // band's first line would not stand on this one under them, or when one of them asks for a new
    // page.
    void placeHeld() {
        if (held_.isEmpty())
            return;
        for (const HeldBand& band : std::as_const(held_))
            endGroupsBefore(band);
        bool newPage = false;
        for (const HeldBand& band : std::as_const(held_))
            newPage = newPage || band.startsNewPage;
        if (pageHasFlow_ && (newPage || !heldLeadFits()))
            startPage(columnsOnNewPage());
        for (HeldBand& band : held_) {
            endGroupsBefore(band);  // the headers held before it, now placed
            std::optional<LaidBand> repeated;
            if (band.kind == ReportBandKind::GroupHeader && band.repeats)
                repeated = band.laid;
            flow(std::move(band.laid));
            if (repeated)
                groups_.append({band.level, std::move(*repeated)});
            else if (band.kind == ReportBandKind::GroupFooter)
                endGroups(band.level);  // the footer was the group's last band
        }
        held_.clear();
    }

    // Whether the first line of the last band held stands on this page under the headers held
    // before it, the way `flow` would place them from here.
    bool heldLeadFits() const {
        const LaidBand& next = held_.last().laid;
        if (held_.size() == 1 || held_.last().kind == ReportBandKind::GroupHeader)
            return true;  // no header held before a band, or nothing after the headers
        // Where the band would begin here, and where on a further page, with the headers held as
        // they will then be repeated.
        double at = y_;
        QList<std::pair<int, double>> repeated;  // level, height
        for (const OpenGroup& g : groups_)
            repeated.append({g.level, g.header.height});
        const auto end = [&repeated](int fromLevel) {
            repeated.removeIf([fromLevel](const auto& r) { return r.first >= fromLevel; });
        };
        for (qsizetype i = 0; i + 1 < held_.size(); ++i) {
            const HeldBand& header = held_[i];
            at += header.laid.height;
            end(header.level);
            if (header.repeats)
                repeated.append({header.level, header.laid.height});
        }
        end(endsFromLevel(held_.last()));
        double fresh = freshStart_;
        for (const auto& r : std::as_const(repeated))
            fresh += r.second;
        const double room = footerTop_ - at;
        if (room < -report_layout::kEpsilon)
            return false;
        if (next.height <= room + report_layout::kEpsilon)
            return true;
        // A band that fits a further page goes there whole, and would leave the headers behind; a
        // longer one is cut, and begins here when a line of it fits.
        if (next.height <= footerTop_ - fresh + report_layout::kEpsilon)
            return false;
        return report_layout::HasContent(report_layout::Split(next, room).first);
    }

    bool columnsOnNewPage() const { return columnHeaderOnSummaryPages_ || !summaryReached_; }

    void endGroups(int fromLevel) {
        groups_.removeIf([fromLevel](const OpenGroup& g) { return g.level >= fromLevel; });
    }
    // Where the flow of a further page begins: under its page and column headers and the group
    // headers repeated there.
    double freshStart() const {
        double at = freshStart_;
        for (const OpenGroup& g : groups_)
            at += g.header.height;
        return at;
    }

    void placeBand(const LaidBand& band, double at) {
        doc_.pages.last().bands.append({band.kind, band.name, at, band.height, band.continued});
    }
    void placed(ReportElement& e, double at) {
        e.rect.translate(left_, at);
        if (e.pageNumber)
            pageNumbers_.last().append(doc_.pages.last().elements.size());
    }
    // The bands on every page are copied onto each; a band of the flow is placed once, moved.
    void place(const LaidBand& band, double at) {
        placeBand(band, at);
        for (ReportElement e : band.elements) {
            placed(e, at);
            doc_.pages.last().elements.append(std::move(e));
        }
    }
    void placeOnce(LaidBand&& band, double at) {
        placeBand(band, at);
        QList<ReportElement>& elements = doc_.pages.last().elements;
        for (ReportElement& e : band.elements) {
            placed(e, at);
            elements.append(std::move(e));
        }
        band.elements.clear();
    }
    void placeHere(const LaidBand& band) {
        place(band, y_);
        y_ += band.height;
    }
    void placeHereOnce(LaidBand&& band) {
        const double height = band.height;
        placeOnce(std::move(band), y_);
        y_ += height;
    }
    void startPage(bool withColumns) {
        // Pages of a report are much alike: the last one's count of elements spares the new one
        // growing its list step by step.
        const qsizetype expected = doc_.pages.isEmpty() ? 0
                                                        : doc_.pages.last().elements.size() +
                                                              (footer_ ? footer_->elements.size() : 0);
        doc_.pages.append(ReportPage());
        doc_.pages.last().elements.reserve(expected);
        pageNumbers_.append(QList<qsizetype>());
        y_ = top_;
        pageHasFlow_ = false;
        columnsPlaced_ = false;
        if (header_)
            placeHere(*header_);
        if (withColumns && columns_) {
            placeHere(*columns_);
            columnsPlaced_ = true;
        }
        for (const OpenGroup& g : std::as_const(groups_))
            placeHere(g.header);
    }
    void flow(LaidBand band) {
        while (true) {
            const double room = footerTop_ - y_;
            if (band.height <= room + report_layout::kEpsilon) {
                placeHereOnce(std::move(band));
                pageHasFlow_ = true;
                return;
            }
            if (pageHasFlow_ && band.height <= footerTop_ - freshStart() + report_layout::kEpsilon) {
                startPage(columnsOnNewPage());
                continue;
            }
            auto [upper, lower] = report_layout::Split(band, room);
            if (!report_layout::HasContent(upper)) {
                if (pageHasFlow_) {
                    startPage(columnsOnNewPage());
                    continue;
                }
                // Nothing of it fits even on an empty page: it runs over the page's end.
                placeHereOnce(std::move(band));
                pageHasFlow_ = true;
                return;
            }
            placeHereOnce(std::move(upper));
            startPage(columnsOnNewPage());
            band = std::move(lower);
        }
    }

    ReportDocument doc_;
    double left_;
    double top_;
    bool columnHeaderOnSummaryPages_;
    // Shared by a copy of the layout (a report laid out as added and copied): fonts only measure.
    std::shared_ptr<LayoutFonts> fonts_;
    std::optional<LaidBand> header_, columns_, footer_;
    double footerTop_ = 0;
    double freshStart_ = 0;
    double y_ = 0;
    bool pageHasFlow_ = false;
    bool columnsPlaced_ = false;
    bool summaryReached_ = false;
    QList<OpenGroup> groups_;  // outermost first
    QList<HeldBand> held_;     // group headers waiting for the band after them, then that band
    // The page numbers to fill in once the page count is known: per page, where they stand.
    QList<QList<qsizetype>> pageNumbers_;
    // Last: the thread ends before the layout it works on.
    report_layout::BandThreadSlot thread_;
};

Report::Report(ReportPageSetup setup) : setup_(std::move(setup)) {}
Report::~Report() = default;
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;

Report::Report(const Report& other)
    : setup_(other.setup_),
      pageHeader_(other.pageHeader_),
      columnHeader_(other.columnHeader_),
      columnHeaderOnSummaryPages_(other.columnHeaderOnSummaryPages_),
      pageFooter_(other.pageFooter_),
      titles_(other.titles_),
      flow_(other.flow_),
      layOutAsAdded_(other.layOutAsAdded_),
      laying_(other.laying_ ? std::make_unique<Layout>((other.laying_->settle(), *other.laying_)) : nullptr) {
    // Each copy's thread measures with fonts of its own.
    if (laying_)
        laying_->measureWithOwnFonts();
}

Report& Report::operator=(const Report& other) {
    if (this != &other)
        *this = Report(other);
    return *this;
}

void Report::layOutAsAdded() {
    layOutAsAdded_ = true;
}

void Report::addBand(ReportBand band) {
    if (!layOutAsAdded_) {
        flow_.append(std::move(band));
        return;
    }
    if (!laying_) {
        laying_ = std::make_unique<Layout>(*this);
        for (ReportBand& title : titles_)
            laying_->title(laying_->handedOver(title));
        titles_.clear();
        laying_->endTitles();
    }
    laying_->add(std::move(band));
}

ReportDocument Report::layout() const& {
    if (laying_) {
        laying_->settle();
        return Layout(*laying_).finish();
    }
    return layOut(nullptr, nullptr);
}

ReportDocument Report::layout() && {
    if (laying_) {
        laying_->endThread();
        ReportDocument doc = std::move(*laying_).finish();
        laying_.reset();
        return doc;
    }
    ReportDocument doc = layOut(&titles_, &flow_);
    titles_.clear();
    flow_.clear();
    return doc;
}

ReportDocument Report::layOut(QList<ReportBand>* titles, QList<ReportBand>* flowBands) const {
    Layout layout(*this);
    const qsizetype titleCount = titles ? titles->size() : titles_.size();
    for (qsizetype i = 0; i < titleCount; ++i)
        layout.title(titles ? layout.handedOver((*titles)[i]) : layout.measured(titles_[i]));
    layout.endTitles();
    const qsizetype count = flowBands ? flowBands->size() : flow_.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (flowBands)
            layout.flowBand((*flowBands)[i], layout.handedOver((*flowBands)[i]));
        else
            layout.flowBand(flow_[i], layout.measured(flow_[i]));
    }
    return std::move(layout).finish();
}

}  // namespace karmo
