#include "core/MoteurWeb.h"

#include "support/DisquePlein.h"

#include <QByteArray>
#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps a variable of the environment and gives it back.
class VariableGardee {
public:
    explicit VariableGardee(const char* nom)
        : nom_(nom), existait_(qEnvironmentVariableIsSet(nom)), valeur_(qgetenv(nom)) {}
    ~VariableGardee() {
        if (existait_)
            qputenv(nom_, valeur_);
        else
            qunsetenv(nom_);
    }

private:
    const char* nom_;
    bool existait_;
    QByteArray valeur_;
};

} // namespace

// The start-up asks the web engine to read its pages to a screen reader (on Linux it keeps that off unless
// asked before it starts), unless the environment already says what it wants.
TEST(MoteurWeb, LaLectureDesPagesEstDemandeeSaufSiLEnvironnementEnDecide) {
    const VariableGardee lecture("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY");
    const VariableGardee drapeaux("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY");
    Commun::PreparerMoteurWeb();
    EXPECT_EQ(qgetenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"), QByteArray("1"));
    qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "0");
    Commun::PreparerMoteurWeb();
    EXPECT_EQ(qgetenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"), QByteArray("0"));
}

// Mesa's shader cache on a disk with no room left would kill the program at its first drawing: it is
// turned off there, and left as it is where there is room or where the environment decides.
TEST(MoteurWeb, LeCacheDesShadersSeTaitSurUnDisquePlein) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    disque.Remplir();
    const VariableGardee coupe("MESA_SHADER_CACHE_DISABLE");
    const VariableGardee dossierMesa("MESA_SHADER_CACHE_DIR");
    const VariableGardee cache("XDG_CACHE_HOME");
    qunsetenv("MESA_SHADER_CACHE_DIR");
    QTemporaryDir ailleurs;
    const bool place = QStorageInfo(ailleurs.path()).bytesAvailable() > (256LL << 20);
    struct Cas {
        const char* quoi;
        QString xdg;  // XDG_CACHE_HOME
        QString mesa; // MESA_SHADER_CACHE_DIR
        bool coupe;
    };
    const Cas cas[] = {
        {"the cache's folder not made yet, on the full disk", disque.Dossier() + "/cache/deux", {}, true},
        {"Mesa's own folder on the full disk", ailleurs.path(), disque.Dossier(), true},
        {"a disk with room", ailleurs.path(), {}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        if (!c.coupe && !place)
            continue;
        qunsetenv("MESA_SHADER_CACHE_DISABLE");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(c.xdg));
        if (c.mesa.isEmpty())
            qunsetenv("MESA_SHADER_CACHE_DIR");
        else
            qputenv("MESA_SHADER_CACHE_DIR", QFile::encodeName(c.mesa));
        Commun::PreparerMoteurWeb();
        EXPECT_EQ(qgetenv("MESA_SHADER_CACHE_DISABLE"), c.coupe ? QByteArray("true") : QByteArray());
    }
    // What the environment says stays.
    qputenv("MESA_SHADER_CACHE_DISABLE", "false");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(disque.Dossier()));
    Commun::PreparerMoteurWeb();
    EXPECT_EQ(qgetenv("MESA_SHADER_CACHE_DISABLE"), QByteArray("false"));
}
