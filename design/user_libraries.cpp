#include "design/user_libraries.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <new>

namespace kelvora {

Kvclba kvclba;

void Kvclba::reset() {
    dresp3 = nullptr;
    dlibprop = nullptr;
    dlibstress = nullptr;
    kvmass = nullptr;
    esl.clear();
}

namespace {

// The address of a symbol as the entry type (null when it is missing).
template <class Entry>
Entry lookup(void* handle, const char* name) {
    return reinterpret_cast<Entry>(::dlsym(handle, name));
}

// Writes text into the caller's path variable, cut at its length and
// blank-padded behind.
void return_text(std::span<char> path, std::string_view text) {
    const std::size_t n = std::min(text.size(), path.size());
    std::copy_n(text.data(), n, path.data());
    std::fill(path.begin() + static_cast<std::ptrdiff_t>(n), path.end(), ' ');
}

}  // namespace

void kvlbin(int kind, int id, int& status, std::span<char> path) {
    status = kLibraryOk;
    // A kind that binds nothing opens nothing: loading a library runs its
    // initialisation code, which has no purpose here.
    if (kind < kLibraryDresp3 || kind > kLibraryEsldisp) {
        status = kLibraryBadKind;
        return_text(path, {});
        return;
    }

    // The name runs to the last non-blank character; it is passed whole
    // (never cut) to the dynamic loader.
    std::size_t len = path.size();
    while (len > 0 && (path[len - 1] == ' ' || path[len - 1] == '\0')) --len;
    const std::string name(path.data(), len);
    if (name.empty()) {
        // The loader would hand back the program itself for an empty name.
        status = kLibraryFailed;
        return_text(path, {});
        return;
    }

    void* handle = ::dlopen(name.c_str(), RTLD_NOW);
    if (handle == nullptr) {
        status = kLibraryFailed;
        const char* err = ::dlerror();
        return_text(path, err != nullptr ? std::string_view(err) : std::string_view{});
        return;
    }
    ::dlerror();  // clear a stale error text

    std::string_view message;
    switch (kind) {
        case kLibraryDresp3:
            kvclba.dresp3 = lookup<Dresp3Entry>(handle, "dresp3_");
            if (kvclba.dresp3 == nullptr) message = kMissingEntryText;
            break;
        case kLibraryDlib:
            kvclba.dlibprop = lookup<DlibpropEntry>(handle, "dlibprop_");
            kvclba.dlibstress = lookup<DlibstressEntry>(handle, "dlibstress_");
            if (kvclba.dlibprop == nullptr || kvclba.dlibstress == nullptr) message = kMissingEntryText;
            break;
        case kLibraryKvmass:
            kvclba.kvmass = lookup<KvmassEntry>(handle, "kvmass_");
            if (kvclba.kvmass == nullptr) message = kMissingEntryText;
            break;
        case kLibraryEsldisp: {
            EslRegistration reg;
            reg.id = id;
            reg.entry = lookup<EsldispEntry>(handle, "esldisp_");
            if (reg.entry == nullptr) {
                message = kMissingEntryText;
                break;
            }
            try {
                kvclba.esl.push_front(reg);
            } catch (const std::bad_alloc&) {
                message = kOutOfMemoryText;
            }
            break;
        }
    }
    if (!message.empty()) status = kLibraryFailed;
    return_text(path, message);
}

void kvlbin(int kind, int id, int& status, std::string& path) {
    kvlbin(kind, id, status, std::span<char>(path.data(), path.size()));
}

void kvsub(int function, double* args, int& narg, double& result, int& status) {
    if (kvclba.dresp3 == nullptr) {
        status = kLibraryFailed;
        return;
    }
    kvclba.dresp3(&function, args, &narg, &result, &status);
}

void kvlb(int type, double* dim, double& nu, double* prop, int& status) {
    if (kvclba.dlibprop == nullptr) {
        status = kLibraryFailed;
        return;
    }
    kvclba.dlibprop(&type, dim, &nu, prop, &status);
}

void kv40(int type, double* dim, double* force, double* stress, int& status) {
    if (kvclba.dlibstress == nullptr) {
        status = kLibraryFailed;
        return;
    }
    kvclba.dlibstress(&type, dim, force, stress, &status);
}

void kvmass(double* udv, int* dofs, int& ndv, int& ndof, int& npack, int& id, double* mass,
            int& status) {
    if (kvclba.kvmass == nullptr) {
        status = kLibraryFailed;
        return;
    }
    kvclba.kvmass(udv, dofs, &ndv, &ndof, &npack, &id, mass, &status);
}

void esldisp(int& id, int& icase, int& ngrid, int* grids, double* disp, int& status,
             std::span<char> text) {
    for (const EslRegistration& reg : kvclba.esl) {
        if (reg.kind == kLibraryEsldisp && reg.id == id) {
            reg.entry(&id, &icase, &ngrid, grids, disp, &status, text.data(),
                      static_cast<int>(text.size()));
            return;
        }
    }
    status = kLibraryFailed;
}

}  // namespace kelvora
