// The distributor's dBASE order, written by shapelib's DBF functions into bytes in memory; the
// caller puts the bytes into place as a whole.
#include <shapefil.h>

#include <algorithm>
#include <cstring>

#include "core/output/hand_off_value.h"
#include "core/routines/text_codec.h"
#include "stock/orders/purchase_order_files.h"
#include "stock/routines/dbf_in_memory.h"

namespace karmo {

namespace {

// The language driver of Windows-1250 in the header (LDID 200).
constexpr const char* kOrderDbfCodePage = "LDID/200";

}  // namespace

QByteArray OrderDbfBytes(const QList<OrderLine>& lines, const QDate& today) {
    QByteArray bytes;
    DBFHandle dbf = CreateDbfInMemory(bytes, kOrderDbfCodePage);
    if (!dbf)
        return {};
    DBFSetLastModifiedDate(dbf, today.year() - 1900, today.month(), today.day());
    bool written =
        DBFAddField(dbf, "kod_zbo", FTString, 12, 0) >= 0 && DBFAddField(dbf, "pocet", FTInteger, 11, 0) >= 0;
    for (int record = 0; written && record < lines.size(); ++record) {
        const QByteArray code = EncodeCp1250(HandOffValue(lines[record].code, kOrderCodeLength));
        written = DBFWriteStringAttribute(dbf, record, 0, code.constData()) &&
                  DBFWriteIntegerAttribute(dbf, record, 1, lines[record].packs);
    }
    DBFClose(dbf);
    return written ? bytes : QByteArray();
}

}  // namespace karmo
