#include "Orca.h"

#include "../bus/BusAccessibilite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

namespace orca {

namespace {
// Runs the event loop until `fait` holds, checked every few milliseconds: the program answers Orca's calls
// at once meanwhile (a loop that sleeps between turns keeps each call waiting). The case's bound ends it.
void attendre(const std::function<bool()>& fait) {
    while (!fait()) {
        QEventLoop boucle;
        QTimer::singleShot(20, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
}

const QString kOrca = QStringLiteral("/usr/bin/orca");
const QString kDispatcher = QStringLiteral("/usr/bin/speech-dispatcher");

bool ecrire(const QString& chemin, const QByteArray& contenu) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size() &&
           f.flush();
}

// The text of an utterance of Orca's log ("... SPEECH OUTPUT: 'text'{'established': False}"), else nothing.
bool parole(const QByteArray& ligne, QString& texte) {
    // The voice follows as one setting, or as a list of them when Orca speaks a message of its own choosing
    // (the text a key brought into a field).
    static const QRegularExpression avecVoix(
        QStringLiteral("SPEECH OUTPUT: '(.*)' ?(\\{[^{}]*\\}|\\[\\{.*\\}\\])\\s*$"));
    static const QRegularExpression seule(QStringLiteral("SPEECH OUTPUT: '(.*)'\\s*$"));
    const QString l = QString::fromUtf8(ligne);
    QRegularExpressionMatch m = avecVoix.match(l);
    if (!m.hasMatch())
        m = seule.match(l);
    if (!m.hasMatch())
        return false;
    texte = m.captured(1);
    return true;
}
} // namespace

bool Installe() {
    return QFileInfo(kOrca).isExecutable() && QFileInfo(kDispatcher).isExecutable() &&
           QFileInfo(QStringLiteral("/usr/bin/xdotool")).isExecutable();
}

namespace {
// The places the mark's caret goes round: far more than the marks Orca may lag behind.
constexpr int kPlacesMarque = 1000;
// Milliseconds after which a mark not yet taken by Orca is sent again.
constexpr qint64 kMarquePerdue = 15000;
} // namespace

Lecteur::Lecteur() {
    marque_.setObjectName(QStringLiteral("marqueOrca"));
    marque_.setAccessibleName(QStringLiteral("orca-marque"));
    marque_.setMaxLength(kPlacesMarque);
    marque_.setText(QString(kPlacesMarque, u'.'));
    marque_.setCursorPosition(0);
}

Lecteur::~Lecteur() {
    if (processus_ && processus_->state() != QProcess::NotRunning) {
        processus_->terminate();
        if (!processus_->waitForFinished(5000))
            processus_->kill();
        processus_->waitForFinished(5000);
    }
    lecture_.reset();
    for (int fd : {maitre_, esclave_})
        if (fd >= 0)
            ::close(fd);
    // The speech server Orca started, by the id it wrote.
    QFile pid(dossier_.path() + QStringLiteral("/xdg/speech-dispatcher/pid/speech-dispatcher.pid"));
    if (pid.open(QIODevice::ReadOnly))
        if (const pid_t p = pid_t(pid.readAll().trimmed().toLongLong()); p > 1)
            ::kill(p, SIGTERM);
}

bool Lecteur::Demarrer() {
    if (!dossier_.isValid())
        return erreur_ = QStringLiteral("no folder for Orca"), false;
    const QString d = dossier_.path();
    const QString maison = d + QStringLiteral("/home");
    QDir().mkpath(d + QStringLiteral("/xdg"));
    QFile::setPermissions(d + QStringLiteral("/xdg"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(d + QStringLiteral("/prefs"));
    // Speech goes to a file through the generic module, its sound to libao's null driver: no sound card, no
    // wait on one (a module that finds no sound output is not loaded, and Orca waits on a speech server that
    // has none).
    const QByteArray parle = (d + QStringLiteral("/parle.txt")).toUtf8();
    if (!ecrire(maison + QStringLiteral("/.config/speech-dispatcher/speechd.conf"),
                "AddModule \"journal\" \"sd_generic\" \"journal.conf\"\nDefaultModule journal\n"
                "LanguageDefaultModule \"en\" \"journal\"\nLanguageDefaultModule \"fr\" \"journal\"\n"
                "AudioOutputMethod \"libao\"\nTimeout 30\n") ||
        !ecrire(maison + QStringLiteral("/.libao"), "default_driver=null\n") ||
        !ecrire(maison + QStringLiteral("/.config/speech-dispatcher/modules/journal.conf"),
                "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> " + parle +
                    "\"\nGenericCmdDependency \"printf\"\nAddVoice \"en\" \"MALE1\" \"en\"\n"
                    "AddVoice \"fr\" \"MALE1\" \"fr\"\nDefaultVoice \"en\"\n"))
        return erreur_ = QStringLiteral("Orca's settings could not be written"), false;
    // Orca's log on a pseudo-terminal: Python writes to a terminal line by line.
    maitre_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (maitre_ < 0 || ::grantpt(maitre_) != 0 || ::unlockpt(maitre_) != 0 || !::ptsname(maitre_))
        return erreur_ = QStringLiteral("no pseudo-terminal for Orca's log"), false;
    const QString terminal = QString::fromLocal8Bit(::ptsname(maitre_));
    esclave_ = ::open(::ptsname(maitre_), O_RDWR | O_NOCTTY);
    termios brut{};
    if (esclave_ < 0 || ::tcgetattr(esclave_, &brut) != 0)
        return erreur_ = QStringLiteral("no pseudo-terminal for Orca's log"), false;
    ::cfmakeraw(&brut);
    ::tcsetattr(esclave_, TCSANOW, &brut);
    copie_.setFileName(d + QStringLiteral("/orca.log"));
    (void)copie_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    lecture_ = std::make_unique<QSocketNotifier>(maitre_, QSocketNotifier::Read);
    QObject::connect(lecture_.get(), &QSocketNotifier::activated, [this] { lireJournal(); });

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), maison);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d + QStringLiteral("/xdg"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    env.remove(QStringLiteral("PYTHONPATH"));
    env.remove(QStringLiteral("PYTHONHOME"));
    // Orca speaks its own words (roles, states) in English, whatever the program's language.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    // Orca refuses to start beside another Orca of the same user, which it looks for with pgrep: the cases
    // run side by side, each with a session of its own, and this one's Orca is told of none.
    const QString outils = d + QStringLiteral("/outils");
    if (!ecrire(outils + QStringLiteral("/pgrep"), "#!/bin/sh\nexit 1\n") ||
        !QFile::setPermissions(outils + QStringLiteral("/pgrep"), QFile::ReadOwner | QFile::ExeOwner))
        return erreur_ = QStringLiteral("Orca's tools could not be written"), false;
    env.insert(QStringLiteral("PATH"), outils + u':' + env.value(QStringLiteral("PATH")));
    processus_ = std::make_unique<QProcess>();
    processus_->setProcessEnvironment(env);
    processus_->setProcessChannelMode(QProcess::MergedChannels);
    processus_->setStandardOutputFile(d + QStringLiteral("/orca.out"));
    processus_->start(kOrca, {QStringLiteral("-u"), d + QStringLiteral("/prefs"), QStringLiteral("--disable"),
                              QStringLiteral("braille"), QStringLiteral("--disable"),
                              QStringLiteral("braille-monitor"), QStringLiteral("--debug-file"), terminal});
    if (!processus_->waitForStarted(bus::kJusquALaBorne))
        return erreur_ = QStringLiteral("Orca did not start: ") + processus_->errorString(), false;
    // As long as it runs: a loaded machine may take long to bring it up.
    bool pret = false;
    attendre([&] {
        lireJournal();
        for (const QString& p : std::as_const(paroles_))
            pret = pret || p.startsWith(QLatin1String("Screen reader on"));
        return pret || processus_->state() == QProcess::NotRunning;
    });
    if (!pret) {
        QFile sortie(d + QStringLiteral("/orca.out"));
        (void)sortie.open(QIODevice::ReadOnly);
        return erreur_ = QStringLiteral("Orca ended before it was on: ") +
                         QString::fromUtf8(sortie.readAll().right(2000)),
               false;
    }
    paroles_.clear();
    return true;
}

void Lecteur::lireJournal() {
    if (maitre_ < 0)
        return;
    char tampon[65536];
    for (ssize_t n; (n = ::read(maitre_, tampon, sizeof tampon)) > 0;) {
        reste_.append(tampon, n);
        // Kept whole beside the speech, for a failure to be read.
        if (copie_.isOpen())
            copie_.write(tampon, n);
    }
    // The mark's caret event as Orca takes it from its queue, with the place it was sent with, then the end
    // of its handling.
    const QByteArray nomMarque = "orca-marque] (" + QByteArray::number(marques_ % kPlacesMarque) + ',';
    qsizetype debut = 0;
    for (qsizetype fin; (fin = reste_.indexOf('\n', debut)) >= 0; debut = fin + 1) {
        const QByteArray ligne = reste_.mid(debut, fin - debut);
        QString texte;
        if (parole(ligne, texte))
            paroles_ << texte;
        else if (marques_ > 0 && ligne.contains("EVENT MANAGER: Dequeued object:text-caret-moved") &&
                 ligne.contains(nomMarque))
            marqueVue_ = true;
        else if (marqueVue_ && ligne.contains("^^^^^ PROCESS OBJECT EVENT object:text-caret-moved"))
            marqueFaite_ = true;
    }
    reste_.remove(0, debut);
}

void Lecteur::marquer() {
    ++marques_;
    marqueVue_ = marqueFaite_ = false;
    marque_.setCursorPosition(marques_ % kPlacesMarque);
}

QStringList Lecteur::Paroles() {
    marquer();
    QElapsedTimer depuisLaMarque;
    depuisLaMarque.start();
    attendre([&] {
        lireJournal();
        // A mark Orca has not taken from its queue long after it was sent was lost on the way (a loaded
        // machine): a new one follows. Only the last counts, so a late first one changes nothing.
        if (!marqueVue_ && depuisLaMarque.elapsed() > kMarquePerdue) {
            marquer();
            depuisLaMarque.restart();
        }
        return marqueFaite_ || processus_->state() == QProcess::NotRunning;
    });
    if (!marqueFaite_)
        erreur_ = QStringLiteral("Orca ended");
    QStringList dites;
    dites.swap(paroles_);
    return dites;
}

} // namespace orca
