#include "core/routines/text_codec.h"

#include <QList>
#include <QStringDecoder>
#include <QSysInfo>
#include <QtGlobal>

#include <iconv.h>
#include <cerrno>

namespace karmo {

namespace {

// UCS-4 in the machine's byte order, so that QString::toUcs4 and fromUcs4 need no swapping and
// an unconvertible character is always exactly one four-byte unit to skip.
constexpr const char* kUcs4 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UCS-4LE" : "UCS-4BE";
constexpr const char* kCp1250 = "CP1250";

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        // glibc always carries these conversions; without them the installation is broken.
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            qFatal("iconv cannot convert from %s to %s", from, to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `input`; at input it cannot convert, skips `skip` bytes and calls `replace`.
    template <typename Replace>
    void convert(const char* input, size_t size, size_t skip, QByteArray& output, Replace replace) {
        char* in = const_cast<char*>(input);
        size_t inLeft = size;
        char buffer[4096];
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, out - buffer);
            if (result != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ, or EINVAL for a truncated last unit: replace it and go on.
            const size_t skipped = qMin(skip, inLeft);
            in += skipped;
            inLeft -= skipped;
            replace(output);
        }
    }

  private:
    iconv_t handle_;
};

}  // namespace

QByteArray EncodeCp1250(const QString& text) {
    const QList<uint> units = text.toUcs4();
    QByteArray output;
    output.reserve(units.size());
    Converter(kCp1250, kUcs4)
        .convert(reinterpret_cast<const char*>(units.constData()), units.size() * sizeof(uint), sizeof(uint),
                 output, [](QByteArray& out) { out.append('?'); });
    return output;
}

QString DecodeCp1250(const QByteArray& bytes) {
    QByteArray output;
    output.reserve(bytes.size() * sizeof(char32_t));
    Converter(kUcs4, kCp1250).convert(bytes.constData(), bytes.size(), 1, output, [](QByteArray& out) {
        const char32_t replacement = 0xFFFD;
        out.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
    });
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(output.constData()),
                             output.size() / qsizetype(sizeof(char32_t)));
}

namespace {

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

TextFile DecodeTextFile(const QByteArray& bytes) {
    TextFile file;
    file.byteOrderMark = bytes.startsWith(kUtf8ByteOrderMark);
    const QByteArray body = file.byteOrderMark ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    file.text = utf8(body);
    if (utf8.hasError()) {
        file.text = DecodeCp1250(body);
        file.cp1250 = true;
    }
    return file;
}

QByteArray EncodeTextFile(const TextFile& file, const QString& text) {
    const QByteArray body = file.cp1250 ? EncodeCp1250(text) : text.toUtf8();
    return file.byteOrderMark ? kUtf8ByteOrderMark + body : body;
}

}  // namespace karmo
