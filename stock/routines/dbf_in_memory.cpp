#include "stock/routines/dbf_in_memory.h"

#include <algorithm>
#include <cstring>

namespace karmo {

namespace {

// shapelib reaches its file only through these hooks, which take no argument of their own: the
// bytes of the table are handed over in a variable of the calling thread while the table is opened
// or created.
struct DbfBytes {
    QByteArray* bytes;
    bool writable;
};

thread_local const DbfBytes* tDbfBytes = nullptr;

struct DbfMemoryFile {
    QByteArray* bytes;
    bool writable;
    qint64 position = 0;
};

DbfMemoryFile* dbfMemoryFile(SAFile file) {
    return reinterpret_cast<DbfMemoryFile*>(file);
}

SAFile dbfOpen(const char* name, const char* access) {
    if (!tDbfBytes || !QByteArray(name).endsWith(".dbf"))
        return nullptr;
    const bool writing = std::strchr(access, '+') || std::strchr(access, 'w');
    if (writing && !tDbfBytes->writable)
        return nullptr;
    if (access[0] == 'w')
        tDbfBytes->bytes->clear();
    return reinterpret_cast<SAFile>(new DbfMemoryFile{tDbfBytes->bytes, tDbfBytes->writable});
}

SAOffset dbfRead(void* buffer, SAOffset size, SAOffset count, SAFile handle) {
    DbfMemoryFile* file = dbfMemoryFile(handle);
    const qint64 left = std::max<qint64>(0, file->bytes->size() - file->position);
    if (size == 0 || left == 0)
        return 0;
    const SAOffset whole = std::min<SAOffset>(count, static_cast<SAOffset>(left) / size);
    std::memcpy(buffer, file->bytes->constData() + file->position, whole * size);
    file->position += static_cast<qint64>(whole * size);
    return whole;
}

SAOffset dbfWrite(void* buffer, SAOffset size, SAOffset count, SAFile handle) {
    DbfMemoryFile* file = dbfMemoryFile(handle);
    if (!file->writable)
        return 0;
    const qint64 length = static_cast<qint64>(size * count);
    if (file->position + length > file->bytes->size())
        file->bytes->append(QByteArray(file->position + length - file->bytes->size(), '\0'));
    std::memcpy(file->bytes->data() + file->position, buffer, static_cast<size_t>(length));
    file->position += length;
    return count;
}

SAOffset dbfSeek(SAFile handle, SAOffset offset, int whence) {
    DbfMemoryFile* file = dbfMemoryFile(handle);
    const qint64 base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes->size() : 0;
    const qint64 target = base + static_cast<qint64>(offset);
    // Beyond the end of a table being written the gap is filled when something is written there.
    if (target < 0 || (target > file->bytes->size() && !file->writable))
        return static_cast<SAOffset>(-1);
    file->position = target;
    return 0;
}

SAOffset dbfTell(SAFile handle) {
    return static_cast<SAOffset>(dbfMemoryFile(handle)->position);
}

int dbfFlush(SAFile) {
    return 0;
}

int dbfClose(SAFile handle) {
    delete dbfMemoryFile(handle);
    return 0;
}

// There are no other files to remove: a table being written says it removed them, a table being
// read refuses.
int dbfRemove(const char*) {
    return tDbfBytes && tDbfBytes->writable ? 0 : -1;
}

void dbfError(const char*) {}

double dbfAtof(const char* text) {
    return QByteArray(text).toDouble();
}

SAHooks dbfHooks() {
    return SAHooks{dbfOpen,  dbfRead,  dbfWrite,  dbfSeek,  dbfTell,
                   dbfFlush, dbfClose, dbfRemove, dbfError, dbfAtof};
}

// Runs `call` with the bytes handed over to the hooks.
template <class Call>
DBFHandle withBytes(const DbfBytes& bytes, Call call) {
    const DbfBytes* previous = tDbfBytes;
    tDbfBytes = &bytes;
    SAHooks hooks = dbfHooks();
    DBFHandle handle = call(&hooks);
    tDbfBytes = previous;
    return handle;
}

}  // namespace

DBFHandle OpenDbfInMemory(const QByteArray& bytes) {
    // Read only: the bytes are never written through a table opened this way.
    const DbfBytes source{const_cast<QByteArray*>(&bytes), false};
    return withBytes(source, [](SAHooks* hooks) { return DBFOpenLL("delivery.dbf", "rb", hooks); });
}

DBFHandle CreateDbfInMemory(QByteArray& bytes, const char* codePage) {
    const DbfBytes target{&bytes, true};
    return withBytes(target,
                     [codePage](SAHooks* hooks) { return DBFCreateLL("order.dbf", codePage, hooks); });
}

}  // namespace karmo
