/*
 * Turns the value of MRT_THEME_BUREAU into a simulated desktop around the test program, then
 * checks what Qt made of it. Preparer reads the value through Courant, makes a private
 * configuration folder, writes the chosen theme's files there and sets the environment; kde, gtk
 * and xft also get an X server. This has to happen before the application object exists, because
 * Qt picks its platform and theme while building it. PoliceNonRecue then compares the
 * application's font with the one asked for, and ReecrireQt6ct writes again into the folder that
 * Preparer left in the shared state. A setup step that fails ends the program through echec.
 */
#include "support/ThemeBureau.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QSaveFile>
#include <QScreen>
#include <QStringList>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace themebureau {

namespace {

constexpr char kVariable[] = "MRT_THEME_BUREAU";

// Process id of the running Xvfb, 0 when there is none to stop.
pid_t serveurX = 0;
QString dossier; // the private XDG_CONFIG_HOME
// Plain copy of the folder's path for the exit handler. The 27 characters of the mkdtemp template
// fit, and the last byte stays zero.
char gDossier[64] = {};
// The process that made the folder; the exit handler compares it with its own process id, since a
// forked child inherits the handler too.
pid_t gCreateur = 0;

QString fichierQt6ct() {
    return dossier + QStringLiteral("/qt6ct/qt6ct.conf");
}

// Creates the missing parent folders first. QSaveFile puts the new file in place only at commit,
// so a failed write leaves an earlier file untouched and a reader never meets half a file.
bool ecrire(const QString& chemin, const QByteArray& contenu) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QSaveFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size() && f.commit();
}

// For 12 points this gives DejaVu Sans,12,-1,5,50,0,0,0,0,0 without quotes: kdeglobals takes it
// bare, while qt6ct() adds the quotes its file needs.
QByteArray policeQt(int points) {
    return QByteArrayLiteral("DejaVu Sans,") + QByteArray::number(points) +
           QByteArrayLiteral(",-1,5,50,0,0,0,0,0");
}

QByteArray qt6ct(int points, const QString& couleurs = QString()) {
    QByteArray conf = QByteArrayLiteral("[Fonts]\nfixed=\"DejaVu Sans Mono,") + QByteArray::number(points) +
                      QByteArrayLiteral(",-1,5,50,0,0,0,0,0\"\ngeneral=\"") + policeQt(points) +
                      QByteArrayLiteral("\"\n");
    // Without a scheme name the section is left out altogether. With "darker" the path ends in
    // colors/darker.conf.
    if (!couleurs.isEmpty())
        conf += QByteArrayLiteral(
                    "[Appearance]\ncustom_palette=true\ncolor_scheme_path=/usr/share/qt6ct/colors/") +
                QFile::encodeName(couleurs) + QByteArrayLiteral(".conf\n");
    return conf;
}

// Runs at exit. Waiting after the signal means the server is really gone, and its process entry
// with it, before the remaining exit handlers run.
void arreterServeurX() {
    if (serveurX > 0) {
        kill(serveurX, SIGTERM);
        waitpid(serveurX, nullptr, 0);
        serveurX = 0;
    }
}

// std::exit still runs the handlers registered so far, so a private folder already made is removed
// even when a later step fails.
[[noreturn]] void echec(const char* quoi) {
    std::fprintf(stderr, "%s: %s\n", kVariable, quoi);
    std::exit(2);
}

// Starts an X server of this program's own and makes it the program's display.
void demarrerServeurX() {
    int tube[2];
    if (pipe(tube) != 0)
        echec("no pipe for the X server");
    serveurX = fork();
    if (serveurX < 0)
        echec("cannot start the X server");
    if (serveurX == 0) {
        // It goes when the test program goes, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The child keeps only the writing end. pipe() sets no close-on-exec flag, so that end
        // stays open in Xvfb, which gets its number through -displayfd.
        close(tube[0]);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(nul, STDOUT_FILENO);
        dup2(nul, STDERR_FILENO);
        const QByteArray fd = QByteArray::number(tube[1]);
        // -noreset: the resources a desktop sets stay once the client that set them has left.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-noreset", "-screen", "0", "1600x1000x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only when exec failed. _exit skips the exit handlers copied from the parent, and
        // the pipe closes with the child, which the parent sees as an empty answer.
        _exit(127);
    }
    // The parent must drop its own writing end: otherwise the read below would wait forever if the
    // server ended without writing a number.
    close(tube[1]);
    QByteArray numero;
    char c;
    // Xvfb chooses a free display and writes its number and a newline once it is ready, so this
    // loop also serves as the wait for the server. A read of 7 makes DISPLAY ":7".
    while (read(tube[0], &c, 1) == 1 && c != '\n')
        numero += c;
    close(tube[0]);
    if (numero.isEmpty())
        echec("the X server did not start (is Xvfb installed?)");
    std::atexit(arreterServeurX);
    qputenv("DISPLAY", ':' + numero);
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No session bus: the accessibility bridge would have libdbus start one from a threaded program.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/marovinta-test-bus");
}

// The X resources of the display, as a desktop's settings daemon sets them.
void definirRessourcesX(const QByteArray& ressources) {
    // xprop finds the server through DISPLAY, so demarrerServeurX has to come first. The parent
    // waits for xprop to end, so the resources are in place before Qt connects.
    const pid_t p = fork();
    if (p == 0) {
        execlp("xprop", "xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
               ressources.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int etat = 0;
    if (p < 0 || waitpid(p, &etat, 0) != p || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        echec("cannot set the X resources (is xprop installed?)");
}

} // namespace

// "kde:12" gives the way kde and 12 points. An unset variable, or a value without exactly one
// colon, gives the empty theme; points that are no number become 0, which Preparer refuses.
Theme Courant() {
    const QStringList parties = qEnvironmentVariable(kVariable).split(u':');
    if (parties.size() != 2)
        return {};
    return {parties.at(0), parties.at(1).toInt()};
}

void Preparer() {
    const Theme theme = Courant();
    if (theme.facon.isEmpty())
        return;
    if (theme.points <= 0)
        echec("expected <way>:<points>");
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters.
    char modele[] = "/tmp/marovinta-theme.XXXXXX";
    if (!mkdtemp(modele))
        echec("no private configuration folder");
    dossier = QString::fromLocal8Bit(modele);
    std::strncpy(gDossier, modele, sizeof gDossier - 1);
    gCreateur = getpid();
    // Gone with the program; a child forked from it ends without taking it away.
    std::atexit([] {
        // The overload with an error code reports a failed removal without throwing, which would
        // end the program abruptly inside an exit handler.
        std::error_code e;
        if (getpid() == gCreateur)
            std::filesystem::remove_all(gDossier, e);
    });
    qputenv("XDG_CONFIG_HOME", dossier.toLocal8Bit());
    // Nothing of the machine's own desktop reaches the program.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("KDE_FULL_SESSION");
    qunsetenv("KDE_SESSION_VERSION");
    qunsetenv("DESKTOP_SESSION");
    qunsetenv("GTK_THEME");
    const QByteArray points = QByteArray::number(theme.points);
    bool ecrit = true;
    if (theme.facon == u"qt6ct") {
        ecrit = ecrire(fichierQt6ct(), qt6ct(theme.points));
        qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    } else if (theme.facon == u"kde") {
        demarrerServeurX();
        // The smallest font is 2 points below the others but never under 8: 12 gives 10, and 9
        // gives 8.
        ecrit = ecrire(dossier + QStringLiteral("/kdeglobals"),
                       QByteArrayLiteral("[General]\nfont=") + policeQt(theme.points) +
                           QByteArrayLiteral("\nmenuFont=") + policeQt(theme.points) +
                           QByteArrayLiteral("\ntoolBarFont=") + policeQt(theme.points) +
                           QByteArrayLiteral("\nsmallestReadableFont=") +
                           policeQt(std::max(8, theme.points - 2)) + QByteArrayLiteral("\n"));
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("KDE_FULL_SESSION", "true");
        qputenv("KDE_SESSION_VERSION", "5");
    } else if (theme.facon == u"gtk" || theme.facon == u"xft") {
        demarrerServeurX();
        const bool xft = theme.facon == u"xft";
        ecrit = ecrire(dossier + QStringLiteral("/gtk-3.0/settings.ini"),
                       QByteArrayLiteral("[Settings]\ngtk-font-name=DejaVu Sans ") +
                           (xft ? QByteArrayLiteral("10") : points) + QByteArrayLiteral("\n"));
        // Here the points act through the resolution while the GTK font stays at 10: 15 points
        // become 96 * 15 / 10 = 144.0 dots per inch.
        if (xft)
            definirRessourcesX(QByteArrayLiteral("Xft.dpi:\t") +
                               QByteArray::number(96.0 * theme.points / 10, 'f', 1) +
                               QByteArrayLiteral("\n"));
        qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        // GTK's own accessibility bridge would look for a session bus.
        qputenv("NO_AT_BRIDGE", "1");
    } else {
        echec("unknown way: qt6ct, kde, gtk or xft");
    }
    // Checked once for whichever way was taken; each branch leaves its result in ecrit.
    if (!ecrit)
        echec("cannot write the theme's files");
}

// Checks from cause to effect: first the plugin file, then the font's size, then the resolution
// for xft. The first mismatch is the one reported, so a missing plugin is not mistaken for a wrong
// font.
QString PoliceNonRecue() {
    const Theme theme = Courant();
    if (theme.facon.isEmpty())
        return {};
    // The platform themes that are plugins of their own; Qt holds the KDE one and the X resources itself.
    const QString greffon = theme.facon == u"qt6ct"                          ? QStringLiteral("libqt6ct.so")
                            : theme.facon == u"gtk" || theme.facon == u"xft" ? QStringLiteral("libqgtk3.so")
                                                                             : QString();
    const QString paquet =
        theme.facon == u"qt6ct" ? QStringLiteral("qt6ct") : QStringLiteral("qt6-gtk-platformtheme");
    const QString chemin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/") + greffon;
    // The kde way has no plugin name, so it skips this test and the package name chosen above is
    // not used for it.
    if (!greffon.isEmpty() && !QFileInfo::exists(chemin))
        return QStringLiteral("the %1 platform theme is not installed (%2, Debian package %3)")
            .arg(theme.facon, chemin, paquet);
    const QFont police = QGuiApplication::font();
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // Qt turns dots per inch above 96 into a pixel ratio of the screen.
    const qreal ppp = ecran ? ecran->logicalDotsPerInchY() * ecran->devicePixelRatio() : 96;
    // A font set in pixels has no point size and is converted: 16 pixels at 96 dots per inch are
    // 16 * 72 / 96 = 12 points. A font with neither size counts as 0 and fails the comparison
    // below.
    const qreal points = police.pointSizeF() > 0 ? police.pointSizeF()
                         : police.pixelSize() > 0
                             ? police.pixelSize() * 72.0 / (ecran ? ecran->logicalDotsPerInchY() : 96)
                             : 0;
    // Xft.dpi leaves the font at 10 points and makes the points larger.
    const qreal voulus = theme.facon == u"xft" ? 10 : theme.points;
    const QString recue = QStringLiteral("the application's font is %1 at %2 points, at %3 dots per inch")
                              .arg(police.family())
                              .arg(points, 0, 'f', 1)
                              .arg(ppp, 0, 'f', 1);
    // A quarter of a point is left for rounding.
    if (std::abs(points - voulus) > 0.25)
        return QStringLiteral("the %1 theme did not hand its %2-point font: %3")
            .arg(theme.facon)
            .arg(voulus)
            .arg(recue);
    // The font's size alone cannot show that xft worked, since 10 points is what it expects at
    // every scale; the resolution has to match too, within half a dot per inch.
    if (theme.facon == u"xft" && std::abs(ppp - 96.0 * theme.points / 10) > 0.5)
        return QStringLiteral("the X resource Xft.dpi did not reach the program: %1").arg(recue);
    return {};
}

// Returns false when Preparer made no folder. It does not look at the way in use, so under another
// theme the file is written with nothing said.
bool ReecrireQt6ct(int points, const QString& couleurs) {
    return !dossier.isEmpty() && ecrire(fichierQt6ct(), qt6ct(points, couleurs));
}

} // namespace themebureau
