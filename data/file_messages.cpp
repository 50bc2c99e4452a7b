// The file layer's message routine kv0399 and its texts.
#include <array>
#include <string>
#include <vector>

#include "data/files.hpp"
#include "run/messages.hpp"

namespace kelvora {
namespace {

// Texts of module 03 (lines after five blanks; {Ik} integer argument k in
// eight columns, {A1} the caller's text: a file name, an extension).
constexpr std::array<MessageText, 50> kTexts{{
    {30301, "BUFFERED UNIT NUMBER{I1} IS OUTSIDE THE RANGE 1 TO 100."},
    {30302, "BUFFERED UNIT{I1} HAS THE RECORD LAYOUT{I2}, NOT THE LAYOUT{I3} OF THIS TRANSFER."},
    {30303, "BUFFERED UNIT{I1} IS NOT ATTACHED."},
    {30304, "I/O ERROR ON BUFFERED UNIT{I1}, AT RECORD{I2}, FILE {A1}\n"
            "ERROR CODE FROM THE READ OR WRITE STATEMENT IS{I3}."},
    {30305, "INVALID I/O BUFFER POOL OF{I1} BUFFERS OF{I2} WORDS."},
    {30306, "BUFFERED UNIT{I1} IS ALREADY OPEN."},
    {30307, "INVALID POSITION OR COUNT ON BUFFERED UNIT{I1}: RECORD{I2}, OFFSET{I3}."},
    {30308, "THE I/O BUFFER SIZE CANNOT CHANGE WHILE BUFFERED UNIT{I1} IS ATTACHED."},
    {30309, "INVALID OPERATION{I1} ON BUFFERED UNIT{I2}."},
    {30811, "THE RECORD SET OF FILE {A1} IS ALREADY OPENED.\nNUMBER OF RECORDS ={I1}"},
    {30812, "THE RECORD SET OF FILE {A1} IS NOT OPENED.\nNUMBER OF RECORDS ={I1}"},
    {30813, "RECORD NUMBER{I2} IS BEYOND THE LAST RECORD OF THE SET OF FILE {A1}.\n"
            "NUMBER OF RECORDS ={I1}"},
    {30814, "INVALID NUMBER OF SUB-RECORDS{I1} FOR A RECORD LENGTH OF{I2} ON FILE {A1}."},
    {30815, "RECORD LENGTH{I1} DIFFERS FROM THE LENGTH{I2} GIVEN AT THE OPENING OF FILE {A1}."},
    {30816, "INVALID FIRST RECORD{I1} OR LENGTH{I2} FOR THE RECORD SET OF FILE {A1}."},
    {30817, "ERROR WHEN READING RECORD{I2} OF FILE {A1}.\n"
            "ERROR CODE FROM THE READ STATEMENT IS{I1}.\n"
            "ANOTHER RUN MAY HAVE USED THE SAME JOB NAME."},
    {30818, "ERROR WHEN WRITING RECORD{I2} OF FILE {A1}.\n"
            "ERROR CODE FROM THE WRITE STATEMENT IS{I1}.\n"
            "PLEASE CHECK THE FREE DISK SPACE."},
    {30819, "RECORD LENGTH{I1} EXCEEDS THE LENGTH{I2} GIVEN AT THE OPENING OF FILE {A1}."},
    {31101, "ID = \"{A1}\" IS INVALID."},
    {31102, "THE NAME OF{I1} CHARACTERS IS LONGER THAN THE{I2} CHARACTERS ALLOWED:\n{A1}"},
    {31201, "FILE {A1}\nIS ALREADY OPENED."},
    {31202, "FILE {A1}\nEXISTS WHILE ATTEMPTING TO OPEN IT AS A NEW FILE."},
    {31203, "FILE {A1}\nDOES NOT EXIST WHILE ATTEMPTING TO OPEN IT AS AN OLD FILE."},
    {31204, "FILE {A1}\nDOES NOT EXIST WHILE ATTEMPTING TO APPEND TO IT OR TO DELETE IT."},
    {31205, "INVALID FILE STATUS CODE{I1} FOR FILE {A1}"},
    {31206, "LOGICAL UNIT{I1} IS ALREADY CONNECTED WHILE ATTEMPTING TO OPEN FILE\n{A1}"},
    {31207, "FILE {A1}\nIS NOT OPEN ON LUN ={I1} WHILE ATTEMPTING TO CLOSE IT."},
    {31220, "INVALID FILE FORM CODE{I1} FOR FILE {A1}"},
    {31230, "ERROR WHEN CLOSING OR DELETING THE FILE {A1}\nERROR CODE IS{I1}."},
    {31231, "ERROR WHEN OPENING THE NEW DIRECT ACCESS FILE {A1}\n"
            "ERROR CODE FROM THE OPEN STATEMENT IS{I1}."},
    {31232, "ERROR WHEN INQUIRING THE FILE {A1}\nERROR CODE FROM THE INQUIRE STATEMENT IS{I1}."},
    {31233, "ERROR WHEN CLOSING THE FILE {A1}\nERROR CODE FROM THE CLOSE STATEMENT IS{I1}."},
    {31234, "ERROR WHEN OPENING THE OLD DIRECT ACCESS FILE {A1}\n"
            "ERROR CODE FROM THE OPEN STATEMENT IS{I1}."},
    {31241, "ERROR WHEN OPENING THE FORMATTED FILE {A1}\nERROR CODE FROM THE OPEN STATEMENT IS{I1}."},
    {31242, "ERROR WHEN OPENING THE UNFORMATTED FILE {A1}\n"
            "ERROR CODE FROM THE OPEN STATEMENT IS{I1}."},
    {31243, "ERROR WHEN OPENING THE PUNCH FILE {A1}\nERROR CODE FROM THE OPEN STATEMENT IS{I1}."},
    {31901, "ERROR WHEN ATTEMPTING TO CLOSE THE FILE ON LUN ={I1}\n"
            "ERROR CODE FROM THE CLOSE STATEMENT IS{I2}."},
    {32001, "ERROR WHEN READING THE FILE ON LUN ={I1}, AT RECORD{I2}\n"
            "ERROR CODE FROM THE READ STATEMENT IS{I3}."},
    {32002, "ERROR WHEN WRITING TO FILE ON LUN ={I1}, AT RECORD{I2}\n"
            "ERROR CODE FROM THE WRITE STATEMENT IS{I3}."},
    {32101, "ERROR WHEN READING THE FILE ON LUN ={I1}, AT RECORD{I2}\n"
            "TRYING TO READ{I3} DOUBLE PRECISION VALUES.\n"
            "ERROR CODE FROM THE READ STATEMENT IS{I4}."},
    {32102, "ERROR WHEN WRITING TO FILE ON LUN ={I1}, AT RECORD{I2}\n"
            "TRYING TO WRITE{I3} DOUBLE PRECISION VALUES.\n"
            "ERROR CODE FROM THE WRITE STATEMENT IS{I4}."},
    {32201, "ERROR WHEN READING THE FILE ON LUN ={I1}\nERROR CODE FROM THE READ STATEMENT IS{I2}."},
    {32202, "ERROR WHEN WRITING TO FILE ON LUN ={I1}\nERROR CODE FROM THE WRITE STATEMENT IS{I2}."},
}};

// The argument that carries the I/O status of a code (1-based), 0 for none.
int status_argument(int code) {
    switch (code) {
        case 30817: case 30818: case 31230: case 31231: case 31232: case 31233: case 31234:
        case 31241: case 31242: case 31243:
            return 1;
        case 31901: case 32201: case 32202:
            return 2;
        case 30304: case 32001: case 32002:
            return 3;
        case 32101: case 32102:
            return 4;
        default:
            return 0;
    }
}

std::span<const MessageText> used_texts() {
    std::size_t n = 0;
    while (n < kTexts.size() && kTexts[n].code != 0) ++n;
    return {kTexts.data(), n};
}

}  // namespace

void kv0399(std::string_view tag, std::string_view text, int code, std::span<const int> iargs) {
    static const MessageModule module{3, HeaderStyle::Standard, used_texts()};
    const std::array<std::string, 1> a{std::string(text)};
    // Texts address arguments that a caller may not pass; give them zeros.
    std::vector<int> ints(iargs.begin(), iargs.end());
    if (ints.size() < 4) ints.resize(4, 0);
    MessageArgs args{ints, {}, a};
    if (!kv_message(module, tag, code, args)) return;
    const int k = status_argument(code < 0 ? -code : code);
    if (k > 0 && static_cast<std::size_t>(k) <= iargs.size()) kv03er(iargs[static_cast<std::size_t>(k - 1)]);
}

}  // namespace kelvora
