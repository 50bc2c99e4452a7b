#include "print/echo_messages.hpp"

#include <array>
#include <optional>

#include "run/messages.hpp"
#include "run/process_hooks.hpp"

namespace kelvora {

namespace {

constexpr std::array<MessageText, 2> kEchoTexts{{
    {150000, "{D}\nERROR OCCURRED DURING ECHO OF INPUT DATA."},
    {159999, "{D}\nREACHED LOGICALLY IMPOSSIBLE IF BLOCK."},
}};

// Codes from 150020 up (other than 159999) have no text of their own: the
// header stands alone. Lower codes without a row are undefined messages.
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

void kv1599(std::string_view routine, int code, std::span<const int> iargs,
            std::span<const double> rargs) {
    if (jn09me() != 0) return;
    kv_message(echo_module(), routine, code, MessageArgs{iargs, rargs, {}});
}

}  // namespace kelvora
