#pragma once

#include <ibase.h>

namespace karmo {

// Qt's Firebird driver begins every transaction with the engine's defaults (a snapshot that may
// write) and has no way to be asked for other parameters. While one of these lives on a thread,
// the next transaction the driver begins there is a read-only snapshot instead: the read scope
// (Database::ReadScope) holds one around its begin, so that what a window's open reads runs in a
// transaction the engine itself keeps from writing. Everything else begins as before.
class ReadOnlyTransactionRequest {
  public:
    ReadOnlyTransactionRequest();
    ~ReadOnlyTransactionRequest();
    ReadOnlyTransactionRequest(const ReadOnlyTransactionRequest&) = delete;
    ReadOnlyTransactionRequest& operator=(const ReadOnlyTransactionRequest&) = delete;

  private:
    bool previous_;
};

// While one lives on a thread, it learns the handle of the transaction the driver begins there
// (the driver keeps it to itself): the database runs its kept statements in that transaction.
class BegunTransaction {
  public:
    BegunTransaction();
    ~BegunTransaction();
    BegunTransaction(const BegunTransaction&) = delete;
    BegunTransaction& operator=(const BegunTransaction&) = delete;

    // Zero until a transaction was begun.
    isc_tr_handle handle() const { return handle_; }

  private:
    isc_tr_handle* previous_;
    isc_tr_handle handle_ = 0;
};

}  // namespace karmo
