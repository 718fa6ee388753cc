#pragma once
// What the tests of the windows opened from the schedule table's menu share:
// the general error handler's texts caught instead of shown, a folder for
// the files the windows write, and the stand-ins put back after each test.
//
//   class TestFrmPlan : public jorvane::testsupport::DialogFixture {
//     Q_OBJECT
//    private slots:
//     void addsAnEvent() { ...; QVERIFY(shown_.isEmpty()); }
//   };

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/StandIns.h"

namespace jorvane::testsupport {

class DialogFixture : public QObject {
  Q_OBJECT

 protected:
  QStringList shown_;  // what the general error handler would have shown
  QTemporaryDir dir_;
  StandIns standIns_;

 private slots:
  // Qt Test runs these around each test of a derived class.
  void init() { standIns_.Errors(shown_); }
  void cleanup() { standIns_.Restore(); }
};

}  // namespace jorvane::testsupport
