// Writes the small reference files the clients tests import: PSCAll.dbf (dBASE, code page
// Windows-1250) and KatastryAll.db (Paradox, code page 1250). Run make_reference_files.sh.
#include <iconv.h>
// pxlib declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

std::string toCp1250(const std::string& utf8) {
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    // Twice the input size plus one is ample, as CP1250 takes one byte a character. "Žebrák" has 8
    // bytes in UTF-8, so the buffer has 17; iconv writes 6 and leaves 11, and the resize below
    // keeps 17 - 11 = 6.
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    // iconv reports a character that CP1250 lacks, or broken UTF-8, as size_t(-1); the program
    // then ends with status 1 instead of writing a damaged name.
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
        std::fprintf(stderr, "cannot encode %s\n", utf8.c_str());
        std::exit(1);
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

struct Field {
    const char* name;
    int width;
};

// A town name of 60 characters: longer than the tables take, so its row is refused.
const std::string kLongName = "Velmi dlouhý název obce, který se do číselníku nevejde celý";

void writeDbf(const std::string& path) {
    // A width counts CP1250 bytes, one for each character, so kLongName fits the 60 of NAZCOBCE
    // uncut. The cells of each row below must follow this field order.
    const std::vector<Field> fields = {
        {"NAZCOBCE", 60}, {"PSC", 5}, {"NAZPOST", 45}, {"KODOKRESU", 4}, {"NAZOKRESU", 35}};
    const std::vector<Row> rows = {
        {"Benešov", "25601", "Benešov u Prahy", "3201", "Benešov"},
        {"Bystřice", "25751", "Bystřice u Benešova", "3201", "Benešov"},
        {kLongName, "25999", "Benešov u Prahy", "3201", "Benešov"},
        {"Chrudim", "53701", "Chrudim 1", "5304", "Chrudim"},
        {"Beroun", "26601", "Beroun 1", "3202", "Beroun"},
        {"Žebrák", "26753", "Žebrák", "3202", "Beroun"},
        {"Česká Lípa", "47001", "Česká Lípa 1", "5101", "Česká Lípa"},
        {"Hradec Králové", "50002", "Hradec Králové 2", "5201", "Hradec Králové"},
    };
    // The code page mark only tells readers how to decode the text. The library stores the bytes
    // it is given, so every cell has to pass through toCp1250 as well.
    DBFHandle dbf = DBFCreateEx(path.c_str(), "LDID/200");
    if (!dbf) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        std::exit(1);
    }
    for (const Field& f : fields)
        DBFAddField(dbf, f.name, FTString, f.width, 0);
    // A record is appended when its index equals the current record count, so the rows are written
    // in ascending order without gaps.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t f = 0; f < fields.size(); ++f)
            DBFWriteStringAttribute(dbf, static_cast<int>(r), static_cast<int>(f),
                                    toCp1250(rows[r][f]).c_str());
    }
    DBFClose(dbf);
}

void writeParadox(const std::string& path) {
    const std::vector<Field> fields = {{"nazev", 60}, {"kod", 10}, {"okres", 20}, {"kraj", 20}, {"nuts", 10}};
    const std::vector<Row> rows = {
        {"Zdislavice", "790001", "Benešov", "Středočeský", "CZ0201"},
        {"Bystřice u Benešova", "615463", "Benešov", "Středočeský", "CZ0201"},
        {kLongName, "615999", "Benešov", "Středočeský", "CZ0201"},
        {"Žebrák", "790141", "Beroun", "Středočeský", "CZ0202"},
        {"Chrudim", "655317", "Chrudim", "Pardubický", "CZ0531"},
    };
    PX_boot();
    pxdoc_t* doc = PX_new();
    // The library keeps the field descriptions and frees them with the document.
    auto* pxf = static_cast<pxfield_t*>(doc->malloc(doc, fields.size() * sizeof(pxfield_t), "fields"));
    for (size_t f = 0; f < fields.size(); ++f) {
        // The name comes from the document's own allocator because the library frees it too; the
        // extra byte holds the terminator that strcpy writes.
        pxf[f].px_fname = static_cast<char*>(doc->malloc(doc, std::strlen(fields[f].name) + 1, "name"));
        std::strcpy(pxf[f].px_fname, fields[f].name);
        pxf[f].px_ftype = pxfAlpha;
        pxf[f].px_flen = fields[f].width;
        pxf[f].px_fdc = 0;
    }
    // A file left by an earlier run is removed first. The result is ignored because on a first run
    // there is nothing to remove.
    std::remove(path.c_str());
    if (PX_create_file(doc, pxf, static_cast<int>(fields.size()), path.c_str(), pxfFileTypNonIndexDB) < 0) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        std::exit(1);
    }
    PX_set_parameter(doc, "tablename", "KatastryAll");
    PX_set_value(doc, "codepage", 1250);
    // Alpha fields take exactly their width, so a record is the sum of the widths: 60 + 10 + 20 +
    // 20 + 10 = 120 bytes, with the fields starting at 0, 60, 70, 90 and 110.
    int size = 0;
    for (const Field& f : fields)
        size += f.width;
    std::vector<char> data(size);
    for (const Row& row : rows) {
        // One buffer serves all rows, so it is cleared first and nothing of the previous row can
        // remain behind a shorter value.
        std::fill(data.begin(), data.end(), '\0');
        int offset = 0;
        for (size_t f = 0; f < fields.size(); ++f) {
            std::string value = toCp1250(row[f]);
            PX_put_data_alpha(doc, data.data() + offset, fields[f].width, value.data());
            offset += fields[f].width;
        }
        PX_put_record(doc, data.data());
    }
    // The teardown mirrors the setup: the document is closed, then deleted, and the library is
    // shut down last.
    PX_close(doc);
    PX_delete(doc);
    PX_shutdown();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    writeDbf(folder + "/PSCAll.dbf");
    writeParadox(folder + "/KatastryAll.db");
    return 0;
}
