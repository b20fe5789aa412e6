/*
 * Implements ReglagesProfil on public containers that the caller fills and inspects directly. The
 * active profile is not a separate state: an empty profile name is resolved at each call through
 * globales["profil_defaut"], so set that entry before using the active profile's values. Unlike in
 * PreferencesStore, keys and profile names must match in letter case.
 */
#pragma once

#include "prefs/ReglagesProfil.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

// Preferences held in memory (tests, benchmarks): global values, profiles with their values,
// folders and the default list setting. Writes are counted, nothing reaches a file.
class ReglagesMemoire : public ReglagesProfil {
public:
    QHash<QString, QVariant> globales;
    // Profile name -> key -> value; the active profile is globales["profil_defaut"].
    QHash<QString, QHash<QString, QVariant>> profils;
    QHash<QString, QVariant> liste;
    QStringList reglagesListe{QStringLiteral("Default")};
    QString reglageDefaut = QStringLiteral("Default");
    QString dossierTemporaire;
    QString dossierRecherches;
    bool modeLocal = false;
    // Counts the calls to Ecrire, refused ones included.
    int ecritures = 0;
    bool ecritureRefusee = false; // Ecrire fails, as a file that cannot be written
    int ecrituresListe = 0;

    QVariant ValeurGlobale(const QString& cle) const override { return globales.value(cle); }
    void DefinirValeurGlobale(const QString& cle, const QVariant& valeur) override { globales[cle] = valeur; }
    bool Ecrire() override {
        ++ecritures;
        return !ecritureRefusee;
    }
    bool ModeLocal() const override { return modeLocal; }
    QStringList Profils() const override {
        // QHash returns its keys in no defined order; the sort gives callers a stable list.
        QStringList noms = profils.keys();
        noms.sort(Qt::CaseInsensitive);
        return noms;
    }
    QString ProfilActif() const override {
        return globales.value(QStringLiteral("profil_defaut")).toString();
    }
    QVariant ValeurProfil(const QString& cle, const QString& profil = QString()) const override {
        // value() adds nothing, so an unknown profile or key yields an invalid QVariant.
        return profils.value(profil.isEmpty() ? ProfilActif() : profil).value(cle);
    }
    void DefinirValeurProfil(const QString& cle, const QVariant& valeur,
                             const QString& profil = QString()) override {
        // operator[] creates the profile when it is absent, so writing a value is enough to make
        // it appear in Profils.
        profils[profil.isEmpty() ? ProfilActif() : profil][cle] = valeur;
    }
    // The active profile's value.
    void Profil(const QString& cle, const QVariant& valeur) { profils[ProfilActif()][cle] = valeur; }
    bool MemeBase(const QString& a, const QString& b) const override {
        // The file names alone are compared, as plain values: links are not resolved, and two
        // profiles without one count as the same base.
        return ValeurProfil(QStringLiteral("database/filename"), a) ==
               ValeurProfil(QStringLiteral("database/filename"), b);
    }
    // No prefix is added, so table names pass through unchanged.
    QString Table(const QString& nom) const override { return nom; }
    QString DossierTemporaire() const override { return dossierTemporaire; }
    QString DossierRecherches() const override { return dossierRecherches; }
    QVariant ValeurListe(const QString& cle) const override { return liste.value(cle); }
    void DefinirValeurListe(const QString& cle, const QVariant& valeur) override { liste[cle] = valeur; }
    QStringList ReglagesListe() const override { return reglagesListe; }
    QString ReglageListeDefaut() const override { return reglageDefaut; }
    // The name is stored as given, without being looked up in reglagesListe.
    void DefinirReglageListeDefaut(const QString& nom) override { reglageDefaut = nom; }
    void EcrireListe() override { ++ecrituresListe; }
};
