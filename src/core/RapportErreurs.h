#pragma once

#include <QString>
#include <functional>

// Where the windows report what went wrong: the error dialog (code, title, detail), the same dialog
// for a notice (as information), and the short alert over the main window. The application shows the
// program's dialogs; tests record them.
class RapportErreurs {
public:
    virtual ~RapportErreurs() = default;
    virtual void Erreur(qint64 code, const QString& titre, const QString& detail) = 0;
    virtual void Alerte(const QString& message) = 0;
    // A reporter that has no notices of its own shows them in its error dialog.
    virtual void Information(const QString& titre, const QString& detail) { Erreur(0, titre, detail); }
};

// A reporter over functions (any may be empty: that report is dropped; without a notice function,
// notices go to the error function).
class RapportErreursFonctions : public RapportErreurs {
public:
    using FonctionErreur = std::function<void(qint64, const QString&, const QString&)>;
    using FonctionAlerte = std::function<void(const QString&)>;
    using FonctionInformation = std::function<void(const QString&, const QString&)>;

    RapportErreursFonctions(FonctionErreur erreur, FonctionAlerte alerte,
                            FonctionInformation information = {})
        : erreur_(std::move(erreur)), alerte_(std::move(alerte)), information_(std::move(information)) {}

    void Erreur(qint64 code, const QString& titre, const QString& detail) override {
        if (erreur_)
            erreur_(code, titre, detail);
    }
    void Alerte(const QString& message) override {
        if (alerte_)
            alerte_(message);
    }
    void Information(const QString& titre, const QString& detail) override {
        if (information_)
            information_(titre, detail);
        else
            Erreur(0, titre, detail);
    }

private:
    FonctionErreur erreur_;
    FonctionAlerte alerte_;
    FonctionInformation information_;
};
