// The catalogue of array names. A name's catalogue number is its rank in
// this table (counted from 1), so the table must stay sorted in byte order
// ('$' < digits < letters) and free of duplicates; kv02lc bisects it. New
// names are added in their sorted place; numbers are not kept anywhere
// outside one run, so inserting a name renumbers the later ones harmlessly.
#include "data/catalogue.hpp"

#include <algorithm>
#include <iterator>

namespace kelvora {
namespace {

constexpr std::string_view kNames[] = {
    "ALPHA3", "ALPHA4", "ALPHA7", "AWORK$", "BETA", "BWORK$", "C0", "C0W$",
    "CMPLXU", "COORDS", "DAREA", "DDISPL", "DELAY", "DFBAR", "DFGBEM", "DFROD",
    "DLVTR0", "DLVTRA", "DPHASE", "DPROP3", "DPROP4", "DPROP5", "DPROP7", "DTEMP",
    "DV", "DVA", "DVO", "DVSET", "DVSET1", "DWORK$", "EDEFRM", "ELEMG",
    "ELMASS", "ELOAD", "EPLOAD", "ETEMP", "EWORK$", "F", "FC", "FD",
    "FG", "FIXVAL", "FLIST", "FP", "FREQ1", "FREQ2", "FREQS", "FT",
    "FWORK$", "GDISPL", "GKDIAG", "GRAV", "IAPPRX", "IAREA", "IARIB", "IASET",
    "IASETG", "IASPC3", "IASPC6", "IBCACC", "IBCAST", "IBCDEF", "IBCMPC", "IBCQST",
    "IBCSPC", "IBCUST", "IBEAM", "IBKLOD", "IBOUND", "IBSIGN", "IBUSH", "IC6EL2",
    "IC6ELM", "IC9ELM", "ICARD$", "ICDSLC", "ICDV", "ICENT", "ICOBJ", "ICOMP3",
    "ICOMP4", "ICONM2", "ICONM3", "ICRD1C", "ICRD1R", "ICRD1S", "ICRD2C", "ICRD2R",
    "ICRD2S", "ICRDCS", "ICRELM", "ICRSP1", "ICRSP2", "ICRSPU", "ICTABL", "ICTRS1",
    "ID", "ID3GRD", "IDAMP1", "IDASET", "IDBEAM", "IDBL", "IDBND", "IDBUSH",
    "IDC1C", "IDC1R", "IDC1S", "IDC2C", "IDC2R", "IDC2S", "IDCENT", "IDCI",
    "IDCMP3", "IDCMP4", "IDCNM2", "IDCNM3", "IDCONS", "IDCORD", "IDDAMP", "IDDARE",
    "IDDEFM", "IDDELY", "IDDLDS", "IDDLOA", "IDDLOD", "IDDMT", "IDDP1", "IDDP2",
    "IDDP3", "IDDPHS", "IDDSLC", "IDDSPL", "IDDTBL", "IDDV", "IDDVST", "IDECHO",
    "IDEGRV", "IDEIGR", "IDELAS", "IDELAY", "IDELEM", "IDELOD", "IDEQN", "IDESLR",
    "IDETEM", "IDFNDX", "IDFPNT", "IDFREC", "IDFREQ", "IDGAP", "IDGBEM", "IDGENL",
    "IDGLS$", "IDGRAV", "IDGRID", "IDH20", "IDHBDY", "IDHEAT", "IDHEXA", "IDHMAT",
    "IDHMPA", "IDHMPC", "IDHMPT", "IDHSPA", "IDHSPC", "IDI", "IDINCD", "IDISSP",
    "IDK2UU", "IDLLOD", "IDLOAD", "IDLODS", "IDLSEQ", "IDM2UU", "IDMASS", "IDMAT",
    "IDMAT1", "IDMAT2", "IDMAT3", "IDMAT4", "IDMAT5", "IDMAT8", "IDMAT9", "IDMIG",
    "IDMLOD", "IDMPC", "IDMPCA", "IDMPCT", "IDMT", "IDNREC", "IDNSM", "IDOFVD",
    "IDOMDV", "IDOML", "IDOMN", "IDP1", "IDP1DV", "IDP2", "IDP2DV", "IDP2TB",
    "IDP3", "IDP3DV", "IDPENT", "IDPRM", "IDPROP", "IDPRSD", "IDQ4", "IDQ8",
    "IDQSET", "IDRAND", "IDRBAR", "IDRBE1", "IDRBE2", "IDRBE3", "IDRCRS", "IDROD",
    "IDRROD", "IDRSP1", "IDRSP2", "IDRSPL", "IDRSPU", "IDSET", "IDSLCT", "IDSLCV",
    "IDSP", "IDSPC1", "IDSPCA", "IDSPDV", "IDSPLK", "IDSPLL", "IDSPLT", "IDSPNV",
    "IDSREC", "IDSUB", "IDSUBC", "IDTDMP", "IDTE10", "IDTEMP", "IDTET", "IDTLOD",
    "IDTRI3", "IDTRI6", "IDTRIX", "IDTRS1", "IDTRT1", "IDTS1", "IDTS2", "IDTS3",
    "IDTSTP", "IDTSYM", "IDV", "IDVBAS", "IDVECT", "IDVGRA", "IDVGRC", "IDVGRD",
    "IDVGRT", "IDVISC", "IDVST", "IDVST1", "IDYACC", "IDYLOD", "IE", "IECHO",
    "IEIGR", "IEIGRL", "IELAS1", "IELDFH", "IELDOF", "IELEMP", "IELTYH", "IELTYP",
    "IEP", "IEPLDG", "IEPLOD", "IEPT", "IEQATN", "IEQSW", "IESLCL", "IESLDL",
    "IESLOD", "IFINDX", "IFORC", "IFORC1", "IFREQ", "IFREQ1", "IFREQ2", "IFXTAB",
    "IGAP", "IGAREA", "IGASET", "IGBEAM", "IGCCHG", "IGCORD", "IGDELY", "IGDVST",
    "IGELEM", "IGENEL", "IGENLD", "IGENLI", "IGFLAG", "IGFREQ", "IGMOVE", "IGMPC",
    "IGMPCL", "IGPBLK", "IGQSET", "IGRAV", "IGRIDP", "IGROUP", "IGRUPL", "IGSPC1",
    "IGSPCD", "IGSTRS", "IGUSET", "IHBCDF", "IHBDY", "IHEX20", "IHEXA", "IHMPC",
    "IHSPC1", "IHSPC2", "IHSPCD", "IHSPCG", "IHTLOD", "IIEIGR", "IINDEX", "IK2GG",
    "IK2PP", "IK2UU", "IK2UUG", "IL2FM1", "IL2FMG", "IL2GVL", "IL2RLD", "IL2RLG",
    "IL2STL", "ILDLOD", "ILDSPD", "ILIMIT", "ILINK", "ILOAD", "ILODCD", "ILODPT",
    "ILS2RL", "ILSEQ", "ILV2CD", "ILV2PS", "IM2GG", "IM2UU", "IM2UUG", "IMASS1",
    "IMIGE", "IMIGEL", "IMIGK", "IMIGKL", "IMIGM", "IMIGML", "IMIGP", "IMIGPL",
    "IMOMT", "IMOMT1", "IMPASH", "IMPC", "IMPCAD", "IMPCAH", "IMPCAS", "INCOND",
    "INPRSD", "INSM", "INSMAD", "INSMAS", "INSML", "INTMPD", "INTSPC", "INZCDL",
    "IOBJ", "IOPRM", "IP2G", "IPAREA", "IPDELY", "IPENTA", "IPFLAG", "IPHASE",
    "IPLD2G", "IPLD5G", "IPLEP$", "IPLOD1", "IPLOD2", "IPLOD4", "IPLOD5", "IPLODA",
    "IPLODX", "IPLSC$", "IPLSD$", "IPOLEF", "IPROP", "IPRSET", "IPSPC$", "IQBDY1",
    "IQBDY2", "IQHBDY", "IQSET", "IQSETG", "IQUAD4", "IQUAD8", "IQVECT", "IQVOL",
    "IR6ELM", "IR9ELM", "IRBAR", "IRBE1", "IRBE2", "IRBE3", "IRCROS", "IRDLOD",
    "IRESP1", "IRESP2", "IRGDC", "IRLIST", "IRLOD1", "IRLOD2", "IRLOD3", "IRLODT",
    "IRNDJK", "IRNDPS", "IRNDT1", "IROD", "IRREL2", "IRRELM", "IRROD", "IRSP1A",
    "IRSP2D", "IRSP2N", "IRSP2R", "IRSP2T", "IRSPL", "ISCRN", "ISET", "ISHAPE",
    "ISHEAR", "ISLOAD", "ISPASH", "ISPC1", "ISPC2", "ISPCA$", "ISPCAD", "ISPCAH",
    "ISPCAS", "ISPCD", "ISPCGD", "ISPECT", "ISPNT", "ISPONT", "ISPTAB", "ISQC2L",
    "ISQL2C", "ISTLOD", "ISUB", "ISUB2", "ISUBC", "ISURF", "ISYSID", "IT12GF",
    "ITABL1", "ITABL2", "ITABL3", "ITABL4", "ITBDMP", "ITBND", "ITBOUN", "ITCOBJ",
    "ITCONS", "ITEMP", "ITEMPD", "ITET10", "ITETRA", "ITGRI$", "ITLOD1", "ITLOD2",
    "ITOBJ", "ITPGRD", "ITPGRL", "ITPGRN", "ITPGRP", "ITRES1", "ITRIA3", "ITRIA6",
    "ITRIAX", "ITRND1", "ITRS1A", "ITSTEP", "ITSTPN", "ITSYM1", "ITSYM2", "ITSYM3",
    "IUFFRQ", "IUFGRD", "IUSET", "IUSETG", "IVDLST", "IVDPNT", "IVECT", "IVISC1",
    "IWK", "IWORK$", "IXAREC", "IXCOR$", "IXDREC", "IXFREC", "IXGRI$", "IXNREC",
    "IXSREC", "IXVREC", "IXYZP", "IYDREC", "IYFREC", "IYNREC", "IYOREC", "IYSREC",
    "JCOMM", "JDEFME", "JDP1", "JDP2", "JDP3", "JEP", "JFINDX", "JHMPC",
    "JHSPCD", "JMPC", "JNODES", "JNSM", "JNSML", "JQBDY1", "JQVECT", "JQVOL",
    "JRBE1", "JRBE1I", "JRBE2", "JRBE3", "JRBE3U", "JRSPL", "JRTYPE", "JSET",
    "JSPCD", "JSQC2L", "JSQL2C", "JWORK$", "K2UUI", "KASTF", "KIOPRM", "KROPRM",
    "KSET$", "KSQL2C", "KWORK$", "LBASIS", "LC", "LE", "LEP$", "LGDVST",
    "LIBTAB", "LM", "LM$", "LNODP", "LWORK$", "M2UUI", "MSUM$", "NC$",
    "NCOL", "ND$", "ND2$", "NDPER$", "NDW$", "NDYREC", "NE", "NFIRST",
    "NFRNT$", "NODEL", "NRMREC", "NUM$", "NUMREC", "NX$", "PHI$", "PHIM$",
    "PLIMIT", "PLOAD1", "PLOAD2", "PLOAD4", "PLOAD5", "PLOADA", "PLOADX", "PROP",
    "PROPT0", "PSDFGF", "PSIV$", "RANDPS", "RANDT1", "RARIB", "RBEAM", "RBKLOD",
    "RBOUND", "RBUSH", "RCENT", "RCENTB", "RCI", "RCOMP3", "RCOMP4", "RCONM2",
    "RCOTRM", "RCRD2C", "RCRD2R", "RCRD2S", "RDEFME", "RDISSP", "RDMT", "RDOMN",
    "RDP1", "RDP1CI", "RDP2", "RDP3", "RDP3DV", "RDSLCT", "RDSPLT", "RDV",
    "RDVBAS", "RDVGRA", "RDVGRC", "RDVGRD", "RDVGRT", "RDYLOD", "REIGR", "RESPUB",
    "RFORC", "RFORC1", "RGAP", "RGAREA", "RGBEAM", "RGDVST", "RGENLS", "RGENLZ",
    "RGFREQ", "RGMOVE", "RGMPCL", "RGRAVB", "RGSPCD", "RHBDY", "RHMPC", "RHSPC2",
    "RHSPCD", "RINDEX", "RK2UU", "RLDLOD", "RLIMIT", "RLOAD", "RLOAD1", "RLOAD2",
    "RLOAD3", "RLODCD", "RM2UU", "RMAT1", "RMAT2", "RMAT3", "RMAT4", "RMAT5",
    "RMAT8", "RMAT9", "RMIGEL", "RMIGKL", "RMIGML", "RMIGPL", "RMOMT", "RMOMT1",
    "RMPC", "RNDXYG", "RNSM", "RNSML", "ROPRM", "RQBDY1", "RQBDY2", "RQHBDY",
    "RQUAD4", "RQUAD8", "RQVECT", "RQVOL", "RRBE3", "RRSPL", "RSCRN", "RSLOAD",
    "RSPC2", "RSPCD", "RSYSID", "RTABL", "RTABL2", "RTABL3", "RTABL4", "RTBOUN",
    "RTPGRP", "RTRIA3", "RTRIA6", "RTRIAX", "RTRND1", "RTSTPN", "RTSYM1", "RTSYM2",
    "RTSYM3", "RUFFRQ", "RVECT", "S", "SENMAT", "SEQ", "SEQC2L", "SEQI$",
    "SEQL2C", "SORG", "SWORK$", "TABDMP", "TABLE1", "TABLE2", "TABLE3", "TABLE4",
    "TEMP", "TEMPD", "TEMPER", "TINCON", "TLOAD1", "TLOAD2", "TRAN1", "TRAN2",
    "TRAN3", "TS5", "UDV", "V", "VOLMAS", "WLIST", "WORK$", "XM",
    "XMO", "XWORK$", "XYZA", "XYZD", "XYZI", "XYZP",
};

static_assert(std::is_sorted(std::begin(kNames), std::end(kNames)),
              "the catalogue must stay sorted");
static_assert(std::adjacent_find(std::begin(kNames), std::end(kNames)) == std::end(kNames),
              "the catalogue must not hold a name twice");

}  // namespace

std::span<const std::string_view> catalogue_names() { return kNames; }

int catalogue_number(std::string_view name) {
    const auto* first = std::begin(kNames);
    const auto* last = std::end(kNames);
    const auto* it = std::lower_bound(first, last, name);
    if (it == last || *it != name) return 0;
    return static_cast<int>(it - first) + 1;
}

std::string_view catalogue_name(int number) {
    if (number < 1 || number > static_cast<int>(std::size(kNames))) return {};
    return kNames[number - 1];
}

}  // namespace kelvora
