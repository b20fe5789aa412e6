#pragma once

#include <QString>
#include <functional>

// Where the windows report what went wrong: the error dialog (code, title, detail) and the short
// alert over the main window. The application shows the program's dialogs; tests record them.
class RapportErreurs {
public:
    virtual ~RapportErreurs() = default;
    virtual void Erreur(qint64 code, const QString& titre, const QString& detail) = 0;
    virtual void Alerte(const QString& message) = 0;
};

// A reporter over two functions (either may be empty: that report is dropped).
class RapportErreursFonctions : public RapportErreurs {
public:
    using FonctionErreur = std::function<void(qint64, const QString&, const QString&)>;
    using FonctionAlerte = std::function<void(const QString&)>;

    RapportErreursFonctions(FonctionErreur erreur, FonctionAlerte alerte)
        : erreur_(std::move(erreur)), alerte_(std::move(alerte)) {}

    void Erreur(qint64 code, const QString& titre, const QString& detail) override {
        if (erreur_)
            erreur_(code, titre, detail);
    }
    void Alerte(const QString& message) override {
        if (alerte_)
            alerte_(message);
    }

private:
    FonctionErreur erreur_;
    FonctionAlerte alerte_;
};
