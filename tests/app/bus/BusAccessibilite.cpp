#include "BusAccessibilite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

// The stage is made before main(), while the program has one thread: its children are started with fork
// and exec, and die with it.
struct Scene {
    bool pret = false;
    bool outils = false; // the tools of the stage are installed
    std::string absence;
    std::string affichage; // ":N"
    std::string adresseBus;
    std::string dossier; // the runtime folder of the buses
};

// The runtime folder, removed at the program's end (a plain array: it outlives every destructor).
char gDossier[64] = {};

bool estExecutable(const char* chemin) {
    return ::access(chemin, X_OK) == 0;
}

// Starts `argv` with the environment `env` (the program's when empty); `sortie` >= 0 becomes the child's
// descriptor `versFd`. The child is killed when this program ends.
pid_t lancer(const std::vector<std::string>& argv, const std::vector<std::string>& env, int sortie = -1,
             int versFd = -1) {
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(127);
    if (sortie >= 0 && versFd >= 0 && sortie != versFd) {
        ::dup2(sortie, versFd);
        ::close(sortie);
    }
    const int nul = ::open("/dev/null", O_RDWR);
    ::dup2(nul, 0);
    if (versFd != 1)
        ::dup2(nul, 1);
    if (versFd != 2)
        ::dup2(nul, 2);
    std::vector<char*> a;
    for (const std::string& s : argv)
        a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    std::vector<char*> e;
    for (const std::string& s : env)
        e.push_back(const_cast<char*>(s.c_str()));
    e.push_back(nullptr);
    ::execve(a[0], a.data(), env.empty() ? environ : e.data());
    ::_exit(127);
}

// What `argv` writes on its output until it ends.
std::string sortieDe(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int tube[2];
    if (::pipe(tube) != 0)
        return {};
    const pid_t pid = lancer(argv, env, tube[1], 1);
    ::close(tube[1]);
    std::string lu;
    char c[512];
    for (ssize_t n; (n = ::read(tube[0], c, sizeof c)) > 0;)
        lu.append(c, size_t(n));
    ::close(tube[0]);
    int etat = 0;
    if (pid < 0 || ::waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return {};
    return lu;
}

// What the child writes on `fd` up to the end of its first line, however long it takes: the line comes, or
// the child ends (its end of the pipe closes). CTest's limit of the case bounds the wait.
std::string premiereLigne(int fd) {
    std::string lu;
    for (;;) {
        char c[256];
        const ssize_t n = ::read(fd, c, sizeof c);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lu.append(c, size_t(n));
        if (lu.find('\n') != std::string::npos)
            break;
    }
    const size_t fin = lu.find('\n');
    return fin == std::string::npos ? std::string() : lu.substr(0, fin);
}

// Whether the child `pid` still runs.
bool enVie(pid_t pid) {
    int etat = 0;
    if (pid <= 0)
        return false;
    const pid_t r = ::waitpid(pid, &etat, WNOHANG);
    return r == 0 || (r < 0 && ::kill(pid, 0) == 0);
}

// The program's environment without `sans`, with `plus`.
std::vector<std::string> environnement(const std::vector<std::string>& sans,
                                       const std::vector<std::string>& plus) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool garde = true;
        for (const std::string& s : sans)
            garde = garde && v.compare(0, s.size() + 1, s + '=') != 0;
        if (garde)
            env.push_back(v);
    }
    env.insert(env.end(), plus.begin(), plus.end());
    return env;
}

bool gestionnaireSurLAffichage(const std::string& affichage) {
    xcb_connection_t* c = xcb_connect(affichage.c_str(), nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char nom[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof nom - 1, nom), nullptr);
    bool la = false;
    if (a && a->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, racine, a->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        la = p && xcb_get_property_value_length(p) == 4;
        std::free(p);
    }
    std::free(a);
    xcb_disconnect(c);
    return la;
}

Scene monter() {
    Scene s;
    // Listing the tests needs no stage.
    if (FILE* f = std::fopen("/proc/self/cmdline", "rb")) {
        std::string ligne(4096, '\0');
        ligne.resize(std::fread(ligne.data(), 1, ligne.size(), f));
        std::fclose(f);
        if (ligne.find("--gtest_list_tests") != std::string::npos) {
            s.absence = "listing the tests";
            return s;
        }
    }
    for (const char* outil : {"/usr/bin/Xvfb", "/usr/bin/openbox", "/usr/bin/dbus-daemon",
                              "/usr/bin/dbus-send", "/usr/libexec/at-spi-bus-launcher", "/usr/bin/python3"})
        if (!estExecutable(outil)) {
            s.absence = std::string("missing ") + outil;
            return s;
        }
    s.outils = true;
    // The X server takes a free display itself.
    int tube[2];
    if (::pipe(tube) != 0)
        return s.absence = "no pipe", s;
    if (lancer({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, {},
               tube[1], 3) < 0)
        return s.absence = "no X server", s;
    ::close(tube[1]);
    const std::string numero = premiereLigne(tube[0]);
    ::close(tube[0]);
    if (numero.empty())
        return s.absence = "the X server did not start", s;
    s.affichage = ':' + numero;
    // Its window manager, as on a desktop.
    // A loaded machine may take long to start it: the stage waits for it as long as it takes, and starts it
    // again should it end before it shows (CTest's limit of the case bounds the wait).
    const auto gestionnaire = [&] {
        return lancer({"/usr/bin/openbox", "--sm-disable"},
                      environnement({"DISPLAY"}, {"DISPLAY=" + s.affichage}));
    };
    pid_t openbox = gestionnaire();
    bool present = false;
    for (int departs = 1; !(present = gestionnaireSurLAffichage(s.affichage)) && openbox > 0;) {
        if (!enVie(openbox)) {
            if (++departs > 20)
                break;
            openbox = gestionnaire();
        }
        ::usleep(50000);
    }
    if (!present)
        return s.absence = "no window manager", s;
    // The session bus, and the accessibility bus it starts on demand. Neither knows the X server: the
    // accessibility bus would otherwise write its address on it, where a program would find it without
    // the desktop's say.
    // The accessibility bus's socket lies in the runtime folder: one of its own, so that test programs
    // running side by side each have theirs.
    char modele[] = "/tmp/marovinta-bus.XXXXXX";
    if (!::mkdtemp(modele))
        return s.absence = "no runtime folder", s;
    s.dossier = modele;
    std::strncpy(gDossier, modele, sizeof gDossier - 1);
    std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(gDossier, e);
    });
    if (::pipe(tube) != 0)
        return s.absence = "no pipe", s;
    lancer({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=3"},
           environnement({"DISPLAY", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"},
                         {"XDG_RUNTIME_DIR=" + s.dossier}),
           tube[1], 3);
    ::close(tube[1]);
    s.adresseBus = premiereLigne(tube[0]);
    ::close(tube[0]);
    if (s.adresseBus.empty())
        return s.absence = "the session bus did not start", s;
    // Accessibility on, as a desktop turns it on for its screen reader.
    const pid_t envoi = lancer(
        {"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
         "variant:boolean:true"},
        environnement({"DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}, {"DBUS_SESSION_BUS_ADDRESS=" + s.adresseBus}));
    int etat = 0;
    if (envoi < 0 || ::waitpid(envoi, &etat, 0) != envoi || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return s.absence = "accessibility could not be turned on", s;
    // The accessibility bus and its registry up before anyone asks them (the reader's library gives up on
    // a registry that is slow to come).
    const std::string reponse = sortieDe(
        {"/usr/bin/dbus-send", "--session", "--print-reply=literal", "--reply-timeout=20000",
         "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
        environnement({"DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}, {"DBUS_SESSION_BUS_ADDRESS=" + s.adresseBus}));
    const size_t debut = reponse.find_first_not_of(" \t\n");
    const std::string adresseA11y =
        debut == std::string::npos ? std::string()
                                   : reponse.substr(debut, reponse.find_last_not_of(" \t\n") + 1 - debut);
    if (adresseA11y.empty())
        return s.absence = "the accessibility bus has no address", s;
    // Its registry, started on demand: asked again while a loaded machine is slow to start it, as long as
    // the accessibility bus answers (CTest's limit of the case bounds it).
    bool registre = false;
    while (!registre) {
        registre = !sortieDe({"/usr/bin/dbus-send", "--bus=" + adresseA11y, "--print-reply",
                              "--reply-timeout=20000", "--dest=org.a11y.atspi.Registry",
                              "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible.GetChildren"},
                             environnement({"DISPLAY"}, {}))
                        .empty();
        if (!registre &&
            sortieDe({"/usr/bin/dbus-send", "--bus=" + adresseA11y, "--print-reply", "--reply-timeout=20000",
                      "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.GetId"},
                     environnement({"DISPLAY"}, {}))
                .empty())
            break;
        if (!registre)
            ::usleep(100000);
    }
    if (!registre)
        return s.absence = "the accessibility bus's registry did not start", s;
    // The program: on that X server, given the session bus's address (it then starts none itself).
    ::setenv("DISPLAY", s.affichage.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", s.adresseBus.c_str(), 1);
    ::unsetenv("AT_SPI_BUS_ADDRESS");
    ::unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    s.pret = true;
    return s;
}

const Scene& scene() {
    static const Scene s = monter();
    return s;
}

// Made before main(), so before the program's Qt application.
const bool kMontee = (scene(), true);

} // namespace

namespace bus {
Noeud lireNoeud(const QJsonObject& o, const QList<int>& chemin);

bool Disponible() {
    return scene().pret;
}

bool Installe() {
    return scene().outils;
}

QString Absence() {
    return QString::fromStdString(scene().absence);
}

QString Noeud::Lu() const {
    QStringList parties;
    for (const QString& e : etiquettes)
        if (!e.trimmed().isEmpty())
            parties << e.trimmed();
    if (!nom.trimmed().isEmpty() && !parties.contains(nom.trimmed()))
        parties << nom.trimmed();
    return parties.join(u' ');
}

Lecteur::Lecteur() = default;

Lecteur::~Lecteur() {
    if (processus_) {
        processus_->closeWriteChannel();
        if (!processus_->waitForFinished(2000))
            processus_->kill();
        processus_->waitForFinished(2000);
    }
}

bool Lecteur::Demarrer() {
    processus_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The reader finds the accessibility bus through the session bus, as a screen reader does.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    env.remove(QStringLiteral("PYTHONPATH"));
    env.remove(QStringLiteral("PYTHONHOME"));
    processus_->setProcessEnvironment(env);
    processus_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus_->start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(MRT_LECTEUR_BUS)});
    QJsonObject pret;
    if (!ligne(pret, kJusquALaBorne) || !pret.value(QStringLiteral("pret")).toBool()) {
        erreur_ = QStringLiteral("the reader did not start");
        return false;
    }
    return true;
}

bool Lecteur::ligne(QJsonObject& reponse, int delai) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        const qsizetype fin = tampon_.indexOf('\n');
        if (fin >= 0) {
            const QByteArray l = tampon_.left(fin);
            tampon_.remove(0, fin + 1);
            reponse = QJsonDocument::fromJson(l).object();
            return true;
        }
        if (!processus_ || processus_->state() == QProcess::NotRunning || t.elapsed() > delai)
            return false;
        // The program's event loop runs meanwhile: it answers the reader's calls.
        QEventLoop boucle;
        QObject::connect(processus_.get(), &QProcess::readyReadStandardOutput, &boucle, &QEventLoop::quit);
        QObject::connect(processus_.get(), &QProcess::finished, &boucle, &QEventLoop::quit);
        QTimer::singleShot(std::max<qint64>(1, std::min<qint64>(100, delai - t.elapsed())), &boucle,
                           &QEventLoop::quit);
        if (!processus_->bytesAvailable())
            boucle.exec();
        tampon_ += processus_->readAll();
    }
}

QJsonObject Lecteur::demander(const QJsonObject& demande, int delai) {
    if (!processus_)
        return {};
    processus_->write(QJsonDocument(demande).toJson(QJsonDocument::Compact) + '\n');
    QJsonObject reponse;
    if (!ligne(reponse, delai))
        erreur_ = QStringLiteral("the reader did not answer");
    return reponse;
}

Noeud Lecteur::Fenetre() {
    const QJsonObject r =
        demander({{QStringLiteral("fenetre"), qint64(QCoreApplication::applicationPid())}}, kJusquALaBorne);
    if (r.contains(QStringLiteral("erreur")))
        erreur_ = r.value(QStringLiteral("erreur")).toString();
    Noeud n = lireNoeud(r.value(QStringLiteral("arbre")).toObject(), {});
    return n;
}

void Lecteur::Envoyer(const QList<int>& chemin, const QString& action) {
    QJsonArray c;
    for (int i : chemin)
        c.append(i);
    aReponseAppel_ = false;
    attenteAppel_ = true;
    processus_->write(
        QJsonDocument(QJsonObject{{QStringLiteral("action"), action},
                                  {QStringLiteral("chemin"), c},
                                  {QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())}})
            .toJson(QJsonDocument::Compact) +
        '\n');
}

bool Lecteur::Rendu() {
    if (aReponseAppel_)
        return true;
    if (!attenteAppel_ || !processus_)
        return false;
    tampon_ += processus_->readAll();
    if (tampon_.contains('\n')) {
        aReponseAppel_ = ligne(reponseAppel_, 0);
        attenteAppel_ = !aReponseAppel_;
    }
    return aReponseAppel_;
}

Lecteur::Appel Lecteur::Attendre(int delai) {
    Appel a;
    a.envoye = attenteAppel_ || aReponseAppel_;
    if (!aReponseAppel_ && attenteAppel_) {
        aReponseAppel_ = ligne(reponseAppel_, delai);
        attenteAppel_ = !aReponseAppel_;
    }
    a.rendu = aReponseAppel_;
    a.fait = reponseAppel_.value(QStringLiteral("fait")).toBool();
    a.erreur = reponseAppel_.value(QStringLiteral("erreur")).toString();
    return a;
}

QList<const Noeud*> Tous(const Noeud& racine) {
    QList<const Noeud*> l{&racine};
    for (const Noeud& e : racine.enfants)
        l += Tous(e);
    return l;
}

const Noeud* A(const Noeud& racine, const QList<int>& chemin) {
    const Noeud* n = &racine;
    for (int i : chemin) {
        if (i < 0 || i >= n->enfants.size())
            return nullptr;
        n = &n->enfants.at(i);
    }
    return n;
}

const Noeud* Trouver(const Noeud& racine, const QString& role, const QString& nom) {
    for (const Noeud* n : Tous(racine))
        if (n->Montre() && n->role == role && (n->nom == nom || n->etiquettes.contains(nom)))
            return n;
    return nullptr;
}

} // namespace bus

namespace bus {

namespace {
QStringList chaines(const QJsonValue& v) {
    QStringList l;
    for (const QJsonValue& x : v.toArray())
        l << x.toString();
    return l;
}
} // namespace

Noeud lireNoeud(const QJsonObject& o, const QList<int>& chemin) {
    Noeud n;
    n.role = o.value(QStringLiteral("r")).toString();
    n.nom = o.value(QStringLiteral("n")).toString();
    n.description = o.value(QStringLiteral("d")).toString();
    n.etats = chaines(o.value(QStringLiteral("s")));
    n.etiquettes = chaines(o.value(QStringLiteral("l")));
    n.actions = chaines(o.value(QStringLiteral("a")));
    n.aTexte = o.contains(QStringLiteral("t"));
    n.texte = o.value(QStringLiteral("t")).toString();
    n.aSelection = o.contains(QStringLiteral("sel"));
    n.selection = chaines(o.value(QStringLiteral("sel")));
    const QJsonArray e = o.value(QStringLiteral("e")).toArray();
    if (e.size() == 4)
        n.place = QRect(e.at(0).toInt(), e.at(1).toInt(), e.at(2).toInt(), e.at(3).toInt());
    n.enfantsEnTout = o.value(QStringLiteral("nc")).toInt();
    n.chemin = chemin;
    const QJsonArray enfants = o.value(QStringLiteral("c")).toArray();
    for (int i = 0; i < enfants.size(); ++i)
        n.enfants << lireNoeud(enfants.at(i).toObject(), chemin + QList<int>{i});
    return n;
}

} // namespace bus
