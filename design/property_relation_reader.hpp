// The property relations of the design-variable reader kv12rv: DVPROP1 (also
// spelled DVPREL1), DVPROP2 (DVPREL2), DVPROP3 (DVPREL3), DVPROP4 and DLIB.
//
// A property relation ties one field of a property entry to design
// variables:
//   DVPROP1  a linear combination of design variables (IDDP1, IDP1, RDP1,
//            JDP1, terms in IDP1DV/RDP1CI);
//   DVPROP2  a design equation of design variables and table constants
//            (IDDP2, IDP2, RDP2, JDP2, lists in IDP2DV, IDP2TB and NC$);
//   DVPROP3  the dimensions of a beam or plate cross-section (IDDP3, IDP3,
//            RDP3, JDP3, dimensions in IDP3DV/RDP3DV);
//   DVPROP4  one linear relation per ply thickness and ply angle of a layered
//            property, stored as DVPROP1 relations with generated ids
//            (field number 101 + i for the thickness, 501 + i for the angle
//            of ply i + 1);
//   DLIB     a user cross-section library type: LIBTAB and ISPTAB row LID.
// The handlers run inside the reader loop of kv12rv through
// property_relation_handlers() (design/design_reader_frame.hpp). Every
// named array is reached by name; JDP1, JDP2 and JDP3 are written only when
// the input driver created them. The DOPT defaults DELP and DPMIN come from
// ROPRM words 1 and 2; the default PMIN of DVPROP1 and DVPROP2 depends on
// the kind of the property (IDPROP, 4 words per property, read by a linear
// scan of word 2).
//
// List positions that the prescan could not foresee (a list longer than the
// array that holds it) are refused with message 129016 on the line instead
// of being written past the array.
#pragma once

#include <string_view>

namespace kelvora {

// Reader state of the property relations, kept for the whole run.
struct PropertyRelationReaderState {
    // ---- Values the driver sets before the reader loop and reads back ----
    // In: the largest DVPROP1 identification number of the deck (prescan);
    // advanced by one for every relation made from a DVPROP4 entry, so that
    // afterwards it is the largest DVPROP1 id including the generated ones.
    int max_dvprop1_id = 0;
    // In: the number of DVPROP4 entries (prescan).
    int ndvprop4 = 0;
    // In: the number of DVPROP1 relations the DVPROP4 entries will create
    // (prescan: the design variables of the DVPROP4 ply lines).
    int ndvprop4_relations = 0;
    // Out: DLIB entries read without field errors (advanced).
    int ndlib = 0;
    // Out: 1 once some relation asked for SPLIT (DVPROP1/2/3 field 9, DVPROP4
    // ply field 9); never cleared.
    int split = 0;

    // ---- Counters over the whole deck (also read back by the driver) ----
    int indvp1 = 0;  // DVPROP1 rows (DVPROP4 relations included)
    int indp1d = 0;  // last used term position of IDP1DV / RDP1CI
    int indvp2 = 0;  // DVPROP2 rows
    int indp2d = 0;  // last used position of IDP2DV
    int indp2t = 0;  // last used position of IDP2TB / NC$
    int indvp3 = 0;  // DVPROP3 rows
    int indp3d = 0;  // last used position of IDP3DV / RDP3DV

    // ---- State of the entry being read ----
    int norder = 0;   // DVPROP2: 0 no list yet, 1 design variables, 2 table constants
    int ltype = 0;    // DVPROP2: list kind of the last keyword line of the run
    int isbcnt = 0;   // DVPROP2: 1 while the list goes on without a keyword
    int p1_reserved = 0;  // DVPROP1: position reserved for the first term
    int p3_reserved = 0;  // DVPROP3: position reserved for the first dimension
    int ifast = 0;    // 1 once the DVPROP4 information message was printed
    int ipid4 = 0;    // DVPROP4: property id
    int ifid4 = 0;    // DVPROP4: ply lines read
    double pmin4t = 0.0, delp4t = 0.0, dpm4t = 0.0;  // DVPROP4 thickness limits
    double pmin4a = 0.0, delp4a = 0.0, dpm4a = 0.0;  // DVPROP4 angle limits
    int lid = 0;      // DLIB: library number of the entry being read

    void reset() { *this = PropertyRelationReaderState{}; }
};
extern PropertyRelationReaderState property_relation_reader;

// Entry codes of the property relations.
inline constexpr int kDvprop1Code = 60;
inline constexpr int kDvprop2Code = 61;
inline constexpr int kDvprop3Code = 62;
inline constexpr int kDvprop4Code = 346;
inline constexpr int kDlibCodeBulk = 70;

// The cross-section type code of a DVPROP3 TYPE name (the first 6
// characters, upper-cased, compared over each name's length in the order
// SQUARE, RECT, CIRCLE, TUBE, SPAR, BOX3, BOX4, IBEAM, RAIL, TEE, ANGLE,
// SOLID or PLATE1, SAND2, SAND); 0 for a name that is none of them.
int dvprop3_section_code(std::string_view name);

// The PMIN that a blank field 6 of DVPROP1 or DVPROP2 stands for: -1.0E35
// for the fields of the property kind that may become negative or zero,
// 1.0E-10 otherwise (also for a kind of 0, a property not found).
double default_relation_pmin(int property_kind, int fid);

}  // namespace kelvora
