// The leak check that every sanitized test program runs at its end, over thread-local blocks of
// loaded modules wherever the allocator puts them.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <sanitizer/lsan_interface.h>
#include <thread>
#include <vector>

namespace {

// A thread whose block of the module may land 16 bytes past a page boundary: it takes chunks of the
// block's size class (16 bytes, in chunks of 32) until the next one, if they come in order, starts
// there, then uses the module. It stays, block and all, until Liberer().
class FilBlocPlace {
public:
    explicit FilBlocPlace(char* (*blocLocal)()) {
        fil_ = std::thread([this, blocLocal] {
            std::vector<void*> remplissage;
            for (int i = 0; i < 256; ++i) {
                void* p = std::malloc(16);
                remplissage.push_back(p);
                if (((reinterpret_cast<std::uintptr_t>(p) + 32) & 0xfff) == 16)
                    break;
            }
            char* bloc = blocLocal();
            std::unique_lock verrou(mutex_);
            adresse_ = reinterpret_cast<std::uintptr_t>(bloc);
            pret_ = true;
            cv_.notify_all();
            cv_.wait(verrou, [this] { return libre_; });
            verrou.unlock();
            for (void* p : remplissage)
                std::free(p);
        });
        std::unique_lock verrou(mutex_);
        cv_.wait(verrou, [this] { return pret_; });
    }
    ~FilBlocPlace() { Liberer(); }
    std::uintptr_t Adresse() const { return adresse_; }
    void Liberer() {
        if (!fil_.joinable())
            return;
        {
            std::lock_guard verrou(mutex_);
            libre_ = true;
        }
        cv_.notify_all();
        fil_.join();
    }

private:
    std::thread fil_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::uintptr_t adresse_ = 0;
    bool pret_ = false;
    bool libre_ = false;
};

} // namespace

// A block at 16 bytes past a page boundary was once taken for an old glibc layout and made the check
// scan from near address zero and die. In a fresh process the chunks come in order and the first thread
// places its block; where earlier tests freed chunks of that class, one chunk in 128 is so placed.
TEST(VerificationFuites, SurvitAuBlocLocalDUnModuleAuDebutDUnePage) {
    void* module = dlopen(MRT_MODULE_BLOC_LOCAL, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto blocLocal = reinterpret_cast<char* (*)()>(dlsym(module, "BlocLocal"));
    ASSERT_NE(blocLocal, nullptr);
    bool place = false;
    for (int essai = 0; essai < 4000 && !place; ++essai) {
        FilBlocPlace fil(blocLocal);
        place = (fil.Adresse() & 0xfff) == 16;
        if (place)
            (void)__lsan_do_recoverable_leak_check(); // dies here if the block's bounds are guessed
    }
    ASSERT_TRUE(place) << "the allocator never put the block where the check once failed";
}
#else
TEST(VerificationFuites, SurvitAuBlocLocalDUnModuleAuDebutDUnePage) {
    GTEST_SKIP() << "the leak check runs only in the sanitized build";
}
#endif
