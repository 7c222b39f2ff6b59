// The distributor's dBASE order, written by shapelib's DBF functions into bytes in memory; the
// caller puts the bytes into place as a whole.
#include <shapefil.h>

#include <algorithm>
#include <cstring>

#include "core/output/hand_off_value.h"
#include "core/routines/text_codec.h"
#include "stock/orders/purchase_order_files.h"

namespace karmo {

namespace {

// shapelib reaches its file only through these hooks, which take no argument of their own: the
// bytes being written are handed over in a variable of the writing thread when the table is
// created. There is only the table; its code page goes into the header, so no companion file.
thread_local QByteArray* tOrderDbfTarget = nullptr;

struct OrderDbfBuffer {
    QByteArray* bytes;
    qint64 position = 0;
};

OrderDbfBuffer* orderDbfBuffer(SAFile file) {
    return reinterpret_cast<OrderDbfBuffer*>(file);
}

SAFile orderDbfOpen(const char* name, const char* access) {
    if (!tOrderDbfTarget || !QByteArray(name).endsWith(".dbf"))
        return nullptr;
    if (access[0] == 'w')
        tOrderDbfTarget->clear();
    return reinterpret_cast<SAFile>(new OrderDbfBuffer{tOrderDbfTarget});
}

SAOffset orderDbfRead(void* buffer, SAOffset size, SAOffset count, SAFile handle) {
    OrderDbfBuffer* file = orderDbfBuffer(handle);
    const qint64 left = std::max<qint64>(0, file->bytes->size() - file->position);
    if (size == 0 || left == 0)
        return 0;
    const SAOffset whole = std::min<SAOffset>(count, static_cast<SAOffset>(left) / size);
    std::memcpy(buffer, file->bytes->constData() + file->position, whole * size);
    file->position += static_cast<qint64>(whole * size);
    return whole;
}

SAOffset orderDbfWrite(void* buffer, SAOffset size, SAOffset count, SAFile handle) {
    OrderDbfBuffer* file = orderDbfBuffer(handle);
    const qint64 length = static_cast<qint64>(size * count);
    if (file->position + length > file->bytes->size())
        file->bytes->append(QByteArray(file->position + length - file->bytes->size(), '\0'));
    std::memcpy(file->bytes->data() + file->position, buffer, static_cast<size_t>(length));
    file->position += length;
    return count;
}

SAOffset orderDbfSeek(SAFile handle, SAOffset offset, int whence) {
    OrderDbfBuffer* file = orderDbfBuffer(handle);
    const qint64 base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes->size() : 0;
    const qint64 target = base + static_cast<qint64>(offset);
    if (target < 0)
        return static_cast<SAOffset>(-1);
    // Beyond the end the gap is filled when something is written there.
    file->position = target;
    return 0;
}

SAOffset orderDbfTell(SAFile handle) {
    return static_cast<SAOffset>(orderDbfBuffer(handle)->position);
}

int orderDbfFlush(SAFile) {
    return 0;
}

int orderDbfClose(SAFile handle) {
    delete orderDbfBuffer(handle);
    return 0;
}

int orderDbfRemove(const char*) {
    return 0;
}

void orderDbfError(const char*) {}

double orderDbfAtof(const char* text) {
    return QByteArray(text).toDouble();
}

// The language driver of Windows-1250 in the header (LDID 200).
constexpr const char* kOrderDbfCodePage = "LDID/200";

}  // namespace

QByteArray OrderDbfBytes(const QList<OrderLine>& lines, const QDate& today) {
    QByteArray bytes;
    SAHooks hooks{orderDbfOpen,  orderDbfRead,  orderDbfWrite,  orderDbfSeek,  orderDbfTell,
                  orderDbfFlush, orderDbfClose, orderDbfRemove, orderDbfError, orderDbfAtof};
    QByteArray* previous = tOrderDbfTarget;
    tOrderDbfTarget = &bytes;
    DBFHandle dbf = DBFCreateLL("order.dbf", kOrderDbfCodePage, &hooks);
    tOrderDbfTarget = previous;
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
