#include "core/MoteurWeb.h"
#include "support/DemarrageEssai.h"

#include <QApplication>

#if defined(MRT_CHIEN_DE_GARDE)
#include "support/ChienDeGarde.h"
#endif

// The main of a window test program: a widget application, ready for the web engine. A program that
// drives the web engine gets the watchdog, which bounds its start, each test case and its end.
int main(int argc, char** argv) {
#if defined(MRT_CHIEN_DE_GARDE)
    garde::Demarrer();
#endif
    testsupport::PreparerDemarrage();
    Commun::PreparerMoteurWeb();
    QApplication app(argc, argv);
    return testsupport::LancerTests(argc, argv);
}
