#include "print/echo_messages.hpp"

#include <array>
#include <optional>

#include "run/messages.hpp"
#include "run/process_hooks.hpp"

namespace kelvora {

namespace {

constexpr std::array<MessageText, 3> kEchoTexts{{
    {150000, "{D}\nERROR OCCURRED DURING ECHO OF INPUT DATA."},
    // The caller lists the entry names after the text and ends the block.
    {150030,
     "THE UPDATED INPUT DECK OF DESIGN CYCLE{I1} CANNOT HOLD EVERY\n"
     "ENTRY OF THE MODEL: A RUN OF THE DECK WOULD ANALYSE ANOTHER MODEL.\n"
     "ENTRIES NOT WRITTEN TO THE DECK:",
     true},
    {159999, "{D}\nREACHED LOGICALLY IMPOSSIBLE IF BLOCK."},
}};

// Codes from 150020 up without a row of their own print the header alone.
// Lower codes without a row are undefined messages.
std::optional<MessageText> echo_fallback(int code) {
    if (code >= 150020) return MessageText{code, {}, false};
    return MessageText{code, "{D}\n***** UNDEFINED ERROR MESSAGE *****", false};
}

const MessageModule& echo_module() {
    static const MessageModule module{15,           HeaderStyle::Module12, kEchoTexts, {}, {},
                                      echo_fallback, 0,                     7};
    return module;
}

}  // namespace

bool kv1599(std::string_view routine, int code, std::span<const int> iargs,
            std::span<const double> rargs) {
    if (jn09me() != 0) return false;
    return kv_message(echo_module(), routine, code, MessageArgs{iargs, rargs, {}});
}

}  // namespace kelvora
