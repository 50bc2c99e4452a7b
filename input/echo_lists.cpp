// The entry lists of the solution control ECHO statement: the list reader
// kv12st, the name marker kv12e1 and the table of entry names and slots.
#include "input/echo_lists.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "input/card_reader.hpp"
#include "input/input_messages.hpp"
#include "run/commons.hpp"

namespace kelvora {

EchoListState echo_list_state;

namespace {

// Characters of a list item that are compared.
constexpr std::size_t kItemName = 8;
// Leading characters of an item that are upper-cased.
constexpr std::size_t kItemUpper = 6;
// The last field that holds list items.
constexpr int kLastItemField = 20;
constexpr int kStatementLine = 256;
constexpr int kShortField = 8;
// The entry code of ECHO, named in the parser's messages.
constexpr int kEchoCode = 109;

struct EchoName {
    std::string_view name;
    int slot;
};

// Every entry name a list may give and the slot it selects. CQUADR shares
// slot 2 with CQUAD4, CTRIAR slot 7 with CTRIA3; slot 68 has no name.
constexpr EchoName kEchoNames[] = {
    {"GRID", 1}, {"CQUAD4", 2}, {"CQUADR", 2}, {"CBAR", 3}, {"CROD", 4}, {"CELAS1", 5},
    {"CQUAD8", 6}, {"CTRIA3", 7}, {"CTRIAR", 7}, {"CTRIA6", 8}, {"CHEXA", 9}, {"CHEX20", 10},
    {"CPENTA", 11}, {"CTETRA", 12}, {"CONM2", 13}, {"PROD", 14}, {"PBAR", 15}, {"PSHELL", 16},
    {"PSOLID", 17}, {"PELAS", 18}, {"MAT1", 19}, {"MAT2", 20}, {"MAT8", 21}, {"MAT9", 22},
    {"TEMPD", 23}, {"TEMP", 24}, {"FORCE", 25}, {"FORCE1", 26}, {"MOMENT", 27}, {"MOMENT1", 28},
    {"GRAV", 29}, {"PLOAD1", 30}, {"PLOADA", 31}, {"PLOAD2", 32}, {"PLOAD4", 33}, {"PLOAD5", 34},
    {"SPC1", 35}, {"SPCD", 36}, {"MPC", 37}, {"RBAR", 38}, {"RROD", 39}, {"RBE2", 40},
    {"EIGR", 41}, {"CORD1C", 42}, {"CORD1R", 43}, {"CORD1S", 44}, {"CORD2C", 45}, {"CORD2R", 46},
    {"CORD2S", 47}, {"GRDSET", 48}, {"BAROR", 49}, {"DCONS", 50}, {"DEQATN", 51}, {"DOBJ", 52},
    {"DVAR", 53}, {"DLINK", 54}, {"DOPT", 55}, {"DRESP1", 56}, {"DRESP2", 57}, {"DSCREEN", 58},
    {"DTABLE", 59}, {"DVPROP1", 60}, {"DVPROP2", 61}, {"DVPROP3", 62}, {"DVGRID", 63},
    {"CONM3", 64}, {"PCONM3", 65}, {"PARAM", 66}, {"PBEAM", 67}, {"DRESPU", 69}, {"DLIB", 70},
    {"DAPPROX", 71}, {"RFORCE", 72}, {"MAT4", 73}, {"MAT5", 74}, {"PHBDY", 75}, {"CHBDY", 76},
    {"QBDY1", 77}, {"QBDY2", 78}, {"QHBDY", 79}, {"QVECT", 80}, {"QVOL", 81}, {"DRESP3", 82},
    {"CSHEAR", 83}, {"PSHEAR", 84}, {"CDAMP1", 85}, {"CMASS1", 86}, {"CVISC", 87}, {"PDAMP", 88},
    {"PMASS", 89}, {"PVISC", 90}, {"RLOAD1", 91}, {"RLOAD2", 92}, {"RLOAD3", 93}, {"FREQ", 94},
    {"FREQ1", 95}, {"FREQ2", 96}, {"TABDMP1", 97}, {"DAREA", 98}, {"DELAY", 99}, {"DPHASE", 100},
    {"TABLED1", 101}, {"TABLED2", 102}, {"TABLED3", 103}, {"TABLED4", 104}, {"PELASH", 105},
    {"SPOINT", 106}, {"DISTOR", 107}, {"DMATCH", 108}, {"CTET10", 109}, {"SPC", 110},
    {"PCOMP", 111}, {"CTRIAX6", 112}, {"PAXIS", 113}, {"MAT3", 114}, {"PLOADX1", 115},
    {"DVGRIDC", 116}, {"DOMAIN", 117}, {"DRESPG", 118}, {"ASET2", 119}, {"ASET3", 120},
    {"CELAS2", 121}, {"SUPORT1", 122}, {"RSPLINE", 123}, {"RBE3", 124}, {"GENEL", 125},
    {"CVECTOR", 126}, {"PVECTOR", 127}, {"INCLUDE", 128}, {"INCLUDF", 129}, {"RBE1", 130},
    {"CBEAM", 131}, {"TSYM1", 132}, {"TSYM2", 133}, {"TSYM3", 134}, {"TPROP", 135},
    {"TRESP1", 136}, {"TOBJ", 137}, {"TINDEX", 138}, {"TCONS", 139}, {"LOAD", 140},
    {"SPCADD", 141}, {"CDAMP2", 142}, {"CMASS2", 143}, {"BEAMOR", 144}, {"PBARL", 145},
    {"DVPROP4", 146}, {"PLOTEL", 147}, {"QSET2", 148}, {"QSET3", 149}, {"DVSET", 150},
    {"DVSET1", 151}, {"EIGRL", 152}, {"TLOAD1", 153}, {"TLOAD2", 154}, {"DLOAD", 155},
    {"LSEQ", 156}, {"TSTEP", 157}, {"TIC", 158}, {"MPCADD", 159}, {"PROPSET", 160},
    {"DTGRID", 161}, {"SNORM", 162}, {"DEFORM", 163}, {"CBUSH", 164}, {"PBUSH", 165},
    {"DMIG", 166}, {"USET", 167}, {"USET1", 168}, {"DSPLIT", 169}, {"RANDPS", 170},
    {"TABRND1", 171}, {"RANDT1", 172}, {"RCROSS", 173}, {"DMATCH2", 174}, {"DINDEX", 175},
    {"PBEAML", 176}, {"NSM", 177}, {"NSM1", 178}, {"NSML", 179}, {"NSML1", 180}, {"NSMADD", 181},
    {"FINDEX", 182}, {"PK2UU", 183}, {"PM2UU", 184}, {"CGAP", 185}, {"PGAP", 186},
    {"DSELECT", 187},
};

// Names that select only when the item is the whole name.
constexpr std::string_view kWholeWords[] = {"TEMP", "FORCE", "MOMENT", "MPC", "SPC", "FREQ", "USET"};

bool whole_word_only(std::string_view name) {
    return std::find(std::begin(kWholeWords), std::end(kWholeWords), name) != std::end(kWholeWords);
}

// The first 8 characters of an item, blank-padded, the first 6 upper-cased.
std::string item_name(std::string_view text) {
    std::string name(text.substr(0, std::min(text.size(), kItemName)));
    name.resize(kItemName, ' ');
    for (std::size_t i = 0; i < kItemUpper; ++i)
        name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    return name;
}

bool is_except(std::string_view name) { return name.substr(0, 6) == "EXCEPT"; }

void report(std::string_view routine, int code, int item, int& ierr) {
    ierr += 1;
    const int iarg[1] = {item};
    kv1299(routine, code, iarg);
}

}  // namespace

int echo_slot(std::string_view name) {
    name = name.substr(0, std::min(name.size(), kItemName));
    const std::size_t end = name.find_last_not_of(' ');
    name = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
    int slot = 0;
    std::size_t best = 0;
    for (const EchoName& e : kEchoNames) {
        const bool match = whole_word_only(e.name) ? name == e.name : name.starts_with(e.name);
        if (match && e.name.size() > best) {
            best = e.name.size();
            slot = e.slot;
        }
    }
    return slot;
}

void kv12e1(std::span<std::int32_t> idecho, int item, std::string_view name_in, int& ierr) {
    const std::string name = item_name(name_in);
    if (item == 1) {
        if (is_except(name)) {
            std::fill(idecho.begin(), idecho.end(), 1);
            echo_list_state.mark = 0;
            return;
        }
        std::fill(idecho.begin(), idecho.end(), 0);
        echo_list_state.mark = 1;
    } else if (is_except(name)) {
        report("KV12E1", 129409, item, ierr);
        return;
    }
    const int slot = echo_slot(name);
    if (slot == 0) {
        report("KV12E1", 129407, item, ierr);
        return;
    }
    if (static_cast<std::size_t>(slot) <= idecho.size())
        idecho[static_cast<std::size_t>(slot - 1)] = echo_list_state.mark;
}

bool kv12st(std::string_view card, CardFields& fields, std::span<std::int32_t> idecho, int& item,
            int& paren, int continuation, int& ierr) {
    // The statement-sized field arrays; a line without a list leaves the
    // caller's split of it as it is.
    if (fields.size() != CardFields::kStatementFields || fields.lcval() != CardFields::kStatementText)
        fields = CardFields::statement();
    const char tab = kvc00c(1);
    std::size_t last = card.size();
    while (last > 0 && (card[last - 1] == ' ' || card[last - 1] == tab)) --last;
    std::string copy(card);

    if (continuation == 0) {
        const std::size_t open = std::string_view(copy).substr(0, last).find('(');
        if (open == std::string_view::npos) return false;
        copy[open] = ',';
    }
    const std::size_t close = std::string_view(copy).substr(0, last).rfind(')');
    if (close != std::string_view::npos) {
        copy[close] = ' ';
        paren = kEchoListClosed;
    } else {
        paren = kEchoListOpen;
    }

    fields.clear();
    int nfield = 0;
    kv12is(copy, kStatementLine, fields, kShortField, nfield, fields.lcval(), ierr, kEchoCode);

    const int first = continuation == 0 ? 4 : 1;
    const int end = std::min(kLastItemField, fields.size());
    for (int k = first; k <= end; ++k) {
        const int kind = fields.indx(k);
        if (kind == kFieldEmpty) continue;
        item += 1;
        if (kind == kFieldText)
            kv12e1(idecho, item, fields.cval(k), ierr);
        else
            report("KV12ST", 129407, item, ierr);
    }
    return true;
}

}  // namespace kelvora
