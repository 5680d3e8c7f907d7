// Shared main of the test programs. STRUCTLAB_TEST_APP names the application
// object the tested layer needs: 0 none (the computing cores, which must run
// without Qt Gui), 1 QGuiApplication (canvas, fonts), 2 QApplication
// (widgets). Test discovery runs the binary outside ctest's environment, so
// the headless platform is chosen here.
#include <gtest/gtest.h>

#include <cstdlib>

#if STRUCTLAB_TEST_APP == 2
#include <QApplication>
using TestApp = QApplication;
#elif STRUCTLAB_TEST_APP == 1
#include <QGuiApplication>
using TestApp = QGuiApplication;
#endif

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
#if STRUCTLAB_TEST_APP >= 1
  TestApp app(argc, argv);
#endif
  return RUN_ALL_TESTS();
}
