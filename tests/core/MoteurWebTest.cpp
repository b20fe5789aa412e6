#include "core/MoteurWeb.h"

#include <QByteArray>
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
