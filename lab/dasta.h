#pragma once

#include <QString>
#include <optional>

#include "core/db/database.h"
#include "lab/dasta_file.h"
#include "lab/local_table.h"

// Results that outside laboratories send as XML files in the DASTA format: every patient section
// (`ip`) of a file becomes one plain result text with the animal, the client, the birth date, the
// sex and the date as the file writes them. The results of the last imported file are kept in the
// workstation's table Vantor until the next import replaces them.
namespace karmo {

class Session;

// The results of the last import, in the workstation's table Vantor (reached through a connection
// of its own). A failing statement is reported with its text.
class DastaResults {
  public:
    explicit DastaResults(Session& session);
    DastaResults(const DastaResults&) = delete;
    DastaResults& operator=(const DastaResults&) = delete;

    // Every row (id, zvire, klient, datnar, sex, datum) in the order of id; nullopt on failure.
    std::optional<Rows> list();
    // The result text of the row; empty when there is none; nullopt on failure.
    std::optional<QString> text(int id);
    // Replaces the rows by these in one transaction; on failure the previous rows stay.
    bool replace(const QList<DastaResult>& results);

  private:
    Session& session_;
    LocalTableConnection local_;
};

// Reads the file and replaces the stored results by its sections. A file that cannot be read or
// parsed is named in a message with the line and the stored results stay. The number of results
// stored; nullopt when nothing was stored.
std::optional<int> ImportDastaFile(Session& session, const QString& path);

}  // namespace karmo
