#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <deque>

class mrtDatabase;

// Writes fields into a list of films in chunks on a timer, so that the window handles its events
// between chunks; a write asked for while another runs waits for it. Films that cannot be read or
// written are gathered and given when the write ends.
class EcritureChamps : public QObject {
    Q_OBJECT
public:
    // Films written at a time; up to this many are written at once, before Ecrire returns.
    static constexpr qsizetype kTranche = 50;

    explicit EcritureChamps(QObject* parent = nullptr);

    // Sets `champs` to `valeurs` in films `ids` of `base`.
    void Ecrire(mrtDatabase& base, const QList<qint64>& ids, const QStringList& champs,
                const QVariantList& valeurs);
    bool EnCours() const { return enCours_; }

Q_SIGNALS:
    // One write ended; `echecs` says each film that could not be read or written.
    void Terminee(const QStringList& echecs);

private:
    struct Travail {
        mrtDatabase* base;
        QList<qint64> ids;
        QStringList champs;
        QVariantList valeurs;
        qsizetype suivant = 0;
        QStringList echecs;
    };
    void tranche();

    std::deque<Travail> travaux_;
    QTimer minuterie_;
    bool enCours_ = false;
};
