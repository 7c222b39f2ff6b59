#pragma once

#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>

#include "core/base/form_dialog.h"
#include "lab/passport_registry.h"
#include "lab/registry_post.h"
#include "lab/ui_passport_registration_form.h"
#include "lab/windows.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace karmo {

class Session;

// "Údaje pro registraci PETPASU": the owner and the animal registered with the national
// pet-passport registry over the internet, and the application for a passport printed from its
// template. The request is sent off the main thread; the form stays usable meanwhile, "Registrovat"
// waits for the answer and closing the form cancels the request.
class TfRegPasu : public UiFormDialog<Ui::TfRegPasu> {
    Q_OBJECT

  public:
    TfRegPasu(Session& session, const lab::PassportRegistrationRequest& animal, QWidget* parent = nullptr);
    ~TfRegPasu() override;

    void FormShow();
    void OKbtnClick();
    void Tisk1BtnClick();
    void HelpBtnClick();
    void eLoginExit();
    void PlemenaBtnClick();
    void ObceBtnClick();
    void BitBtn1Click();
    void BitBtn3Click();

    PassportRequestFields fields() const;
    // Whether a request is on its way.
    bool sending() const { return worker_ != nullptr; }

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class CodeLists { Failed, Missing, Loaded };
    CodeLists loadCodeLists();
    void showCodeLists();
    void searchKey(QListWidget* list, QLabel* label, const QString& text);
    void finished(const RegistryPostResult& result);
    void cancelSending();

    Session& session_;
    PassportCodeLists codes_;
    // The code lists could not be read when the form was shown: they are read again before a
    // registration, which stops when they still cannot be.
    bool codesFailed_ = false;
    std::shared_ptr<std::atomic<bool>> cancel_;
    QPointer<QThread> worker_;
};

}  // namespace karmo
