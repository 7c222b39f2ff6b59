#pragma once

#include <QPointer>

class QWidget;

namespace karmo {

class Session;
class TfKalendar;
class TfObcasi;
class TfObdobi;
class TfPocet1;

// The dialogs that live as long as the program: created once (by the program, with its main window
// as their owner) and shown again and again, so the period dialogs keep their last dates. Forms
// reach them through the one holder the program hands them.
class SharedDialogs {
  public:
    explicit SharedDialogs(Session& session, QWidget* owner = nullptr);
    ~SharedDialogs();
    SharedDialogs(const SharedDialogs&) = delete;
    SharedDialogs& operator=(const SharedDialogs&) = delete;

    TfKalendar& fKalendar();
    TfObdobi& fObdobi();
    TfPocet1& fPocet1();
    TfObcasi& fObcasi();

  private:
    // Guarded: when the owner window goes first, it takes its dialogs with it.
    QPointer<TfKalendar> fKalendar_;
    QPointer<TfObdobi> fObdobi_;
    QPointer<TfPocet1> fPocet1_;
    QPointer<TfObcasi> fObcasi_;
};

}  // namespace karmo
