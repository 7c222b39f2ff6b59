#pragma once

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

}  // namespace karmo
