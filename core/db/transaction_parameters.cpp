// The driver starts its transactions by isc_start_transaction with no parameter block. This
// library defines that entry point itself, ahead of the client library in the process's symbol
// look-up (the driver plugin finds it first), and hands every call on to the client library's
// isc_start_multiple unchanged, except one that a ReadOnlyTransactionRequest on the calling thread
// asks to be read-only: an empty parameter block then becomes a read-only snapshot's. A
// BegunTransaction on the calling thread learns the handle of the transaction begun.
#include "core/db/transaction_parameters.h"

#include <ibase.h>

#include <cstdarg>
#include <vector>

namespace karmo {

namespace {

thread_local bool readOnlyRequested = false;
thread_local isc_tr_handle* begunHandle = nullptr;

// The transaction parameters of a read scope: a snapshot (the reads of one open agree with each
// other) that cannot write; it waits on locks as the default does.
const char kReadOnlySnapshot[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};

// One database of a transaction as isc_start_multiple takes it (the layout the client library
// reads: the handle's address, the parameters' length, the parameters).
struct TransactionDatabase {
    isc_db_handle* database;
    long parametersLength;
    const char* parameters;
};

}  // namespace

ReadOnlyTransactionRequest::ReadOnlyTransactionRequest() : previous_(readOnlyRequested) {
    readOnlyRequested = true;
}

ReadOnlyTransactionRequest::~ReadOnlyTransactionRequest() {
    readOnlyRequested = previous_;
}

BegunTransaction::BegunTransaction() : previous_(begunHandle) {
    begunHandle = &handle_;
}

BegunTransaction::~BegunTransaction() {
    begunHandle = previous_;
}

}  // namespace karmo

extern "C" __attribute__((visibility("default"))) ISC_STATUS isc_start_transaction(ISC_STATUS* status,
                                                                                   isc_tr_handle* transaction,
                                                                                   short count, ...) {
    std::vector<karmo::TransactionDatabase> databases(count > 0 ? size_t(count) : 0);
    va_list arguments;
    va_start(arguments, count);
    for (karmo::TransactionDatabase& d : databases) {
        d.database = va_arg(arguments, isc_db_handle*);
        d.parametersLength = va_arg(arguments, int);
        d.parameters = va_arg(arguments, const char*);
    }
    va_end(arguments);
    if (karmo::readOnlyRequested && databases.size() == 1 && databases.front().parametersLength == 0) {
        databases.front().parametersLength = long(sizeof karmo::kReadOnlySnapshot);
        databases.front().parameters = karmo::kReadOnlySnapshot;
    }
    const ISC_STATUS result = isc_start_multiple(status, transaction, count, databases.data());
    if (karmo::begunHandle && result == 0 && transaction)
        *karmo::begunHandle = *transaction;
    return result;
}
