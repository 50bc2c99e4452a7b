// Material and property step of the input phase: builds the structural and
// heat material directories, numbers the properties within their type,
// replaces the material, heat-material, coordinate-system and FINDEX
// references of the integer property table by directory positions, and
// checks duplicated ids and the material kinds each property may use.
//
// Tables are flat spans of rows (row r, column c at [(r-1)*nw + c-1]):
// IDPROP 4 per property (IPROP row, id, type code, ordinal), IPROP `lip`
// per row, IDMAT / IDHMAT / IDCORD 4 per row, IDMATk 3 per entry, IDFNDX 2
// per FINDEX entry, JFINDX 1.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace kelvora {

// Counts of the material kinds, in the order the directories are filled.
struct MaterialCounts {
    int nmat = 0;  // structural: MAT1 + MAT2 + MAT3 + MAT8 + MAT9
    int nmat1 = 0, nmat2 = 0, nmat3 = 0, nmat8 = 0, nmat9 = 0;
    int nhmat = 0;  // heat transfer: MAT4 + MAT5 (0 in a run without heat loadcases)
    int nmat4 = 0, nmat5 = 0;
};

// The step itself. `loadcases` holds the eight loadcase counts by analysis
// kind, the third being the heat-transfer count. The four results are the
// numbers of PSHELL, PSOLID, PCOMP and PAXIS entries; `findex_kinds` is
// raised to 1 (FINDEX), 2 (FINDEXN) or 3 (both) by the PCOMPs naming them.
// `nerr` is set to the step's error count. IDPROP ends sorted on the
// property id, IDMAT, IDHMAT and IDFNDX in index order.
void kv12mp(int ncord, int lip, int nprop, int niprop, const MaterialCounts& counts,
            std::span<const int, 8> loadcases, std::span<int> idcord, std::span<int> idprop,
            std::span<int> iprop, std::span<int> idmat, std::span<int> idmat1,
            std::span<int> idmat2, std::span<int> idmat3, std::span<int> idmat8,
            std::span<int> idmat9, std::span<int> idhmat, std::span<int> idmat4,
            std::span<int> idmat5, std::span<int> idfndx, std::span<const int> jfindx,
            int& npshel, int& npsold, int& npcomp, int& npaxis, int nfndx, int& findex_kinds,
            int& nerr);

// Duplicated property ids of IDPROP sorted on the id: two of one type, a
// PSHELL with a PCOMP, a PELAS with a PELASH. Adds one error per message.
void kv1255(std::span<const int> idprop, int nprop, int& nerr);

// Material kinds the properties may reference: structural (kv1243) against
// IDMAT, heat transfer (kv1244) against IDHMAT. `dir_id_col` and
// `dir_type_col` are the directory's id (4) and type (2) columns,
// `prop_id_col` and `prop_type_col` those of IDPROP (2, 3). Add one error
// per message.
void kv1243(std::span<const int> idmat, int nmat, int dir_id_col, int dir_type_col,
            std::span<const int> iprop, int lip, int niprop, std::span<const int> idprop,
            int nprop, int prop_id_col, int prop_type_col, int& nerr);
void kv1244(std::span<const int> idhmat, int nhmat, int dir_id_col, int dir_type_col,
            std::span<const int> iprop, int lip, int niprop, std::span<const int> idprop,
            int nprop, int prop_id_col, int prop_type_col, int& nerr);

// PROPSET rows: column `col` (the property id) of each IPRSET row becomes
// the IPROP row of that property (searched in IDPROP sorted on `keycol`,
// picking the row's type code through `selcol` among repeated ids); an
// undefined id is reported with the PROPSET id of column `refcol`, set to 0
// and counted. `nerr` is set to the error count.
void kv1254(std::span<const int> idprop, int nw, int nprop, int valcol, int keycol, int selcol,
            std::string_view entry, std::span<int> iprset, int nwset, int nset, int col,
            int refcol, int& nerr);

// NSM and NSML property lists: every positive id of JNSM (JNSML) becomes
// the IPROP row of the property of the entry's type. `nerr` is set to the
// error count.
void kv1260(std::span<const int> idprop, std::span<const int> insm, std::span<int> jnsm,
            std::span<const int> insml, std::span<int> jnsml, int nprop, int nnsm, int nnsml,
            int& nerr);

// Ordinal counters per property type code (1..20), kept from one property
// pass to the next; each pass starts them at 0.
std::array<int, 20>& property_ordinals();

}  // namespace kelvora
