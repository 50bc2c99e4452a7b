// The line loop and the list rule of the design model readers.
#include "design/design_reader_frame.hpp"

#include <algorithm>
#include <string>

#include "run/fatal.hpp"

namespace kelvora {

namespace {

const DesignEntryHandlers* find_handlers(std::span<const DesignEntryHandlers> handlers, int code) {
    const auto it = std::find_if(handlers.begin(), handlers.end(),
                                 [code](const DesignEntryHandlers& h) { return h.code == code; });
    return it == handlers.end() ? nullptr : &*it;
}

bool listed(std::span<const int> codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

void DesignLine::error(int code) const { reader_error(routine, ctx, card, code); }

void DesignLine::warning(int code) const { reader_warning(routine, ctx, card, code); }

int DesignLine::check(const FieldTypeCodes& types) const { return reader_check(ctx, card, types); }

int blank_then_data(const DesignLine& line, int a, int b, int code, bool first_only) {
    int counted = 0;
    for (int k = a; k <= b; ++k) {
        if (!line.card.given(k)) {
            line.list.blank_seen = true;
            continue;
        }
        if (!line.list.blank_seen) continue;
        if (first_only && counted > 0) continue;
        line.card.arg(2) = k;
        line.error(code);
        ++counted;
    }
    return counted;
}

bool required_continuation(const DesignLine& line, int entry_code, int id) {
    if (line.next_code() == 0) return true;
    line.card.arg(1) = entry_code;
    line.card.arg(2) = id;
    line.error(120050);
    return false;
}

void design_reader_loop(std::string_view routine, BulkReadContext& ctx, ReaderCard& card,
                        ListRule& list, std::span<const DesignEntryHandlers> handlers,
                        std::span<const int> passed_over, int stray_continuation) {
    if (ctx.code != 0 && !find_handlers(handlers, ctx.code) && !listed(passed_over, ctx.code)) {
        kv0998(" *** PROGRAMMING ERROR IN " + std::string(routine) + ": NO HANDLER FOR ENTRY CODE " +
               std::to_string(ctx.code) + " ***");
    }
    const auto takes = [&](int code) { return find_handlers(handlers, code) || listed(passed_over, code); };
    ctx.errors = 0;
    for (;;) {
        // Field 10 of a design line holds data (DLINK C3, DRESP1 attributes,
        // DMATCH values, TINDEX weights), so it is converted like the others.
        const LineMark mark = reader_line_start(ctx, card, kCardModeData);
        if (mark.read) {
            // A continuation mark in field 10 ("+name" or "*name" in front of
            // a continuation line) carries no data, unless the entry keeps it.
            const DesignEntryHandlers* entry = find_handlers(handlers, ctx.code != 0 ? ctx.code : card.lcard);
            const bool mark_is_data = entry != nullptr && entry->field10_mark_is_data;
            if (!mark_is_data && card.is_text(10) && ctx.code_at(ctx.pointer + 1) == 0) {
                const char c0 = card.cval(10)[0];
                if (c0 == '+' || c0 == '*') card.fields.set(10, kFieldEmpty, 0.0, 0, "");
            }
            // The counts before the card was read: conversion errors of the
            // card reader belong to the line as well.
            DesignLine line{routine, ctx, card, list, mark.errors, mark.iwarn};
            if (ctx.code != 0) {
                list = ListRule{};
                if (entry != nullptr) entry->first(line);
            } else if (!listed(passed_over, card.lcard)) {
                if (entry != nullptr && entry->continuation) {
                    entry->continuation(line);
                } else {
                    line.error(stray_continuation);
                }
            }
        }
        reader_line_end(routine, ctx, card, mark);
        if (ctx.code != 0 && !takes(ctx.code)) return;
    }
}

}  // namespace kelvora
