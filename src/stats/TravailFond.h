#pragma once

#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

// One job at a time on a thread of its own. Starting again asks the running job to stop (a flag it
// reads between rows) and waits for it: a job is never killed. The owner polls EnCours(); once it
// returns false, everything the job wrote is visible to the caller's thread.
class TravailFond {
public:
    using Corps = std::function<void(const std::atomic<bool>& arret)>;

    TravailFond() = default;
    ~TravailFond();
    TravailFond(const TravailFond&) = delete;
    TravailFond& operator=(const TravailFond&) = delete;

    void Demarrer(Corps corps);
    bool EnCours() const;
    // Asks the job to stop and waits for it.
    void Arreter();

private:
    std::unique_ptr<QThread> fil_;
    std::shared_ptr<std::atomic<bool>> arret_;
};
