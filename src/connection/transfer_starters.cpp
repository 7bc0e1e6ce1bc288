#include "connection/transfer_starters.h"

#include <memory>

#include "connection/comm_setup.h"
#include "connection/result_window.h"
#include "connection/transfer_options.h"
#include "connection/transfer_state.h"
#include "connection/transfer_window.h"
#include "link/comm_settings.h"
#include "link/link_state.h"
#include "table/data_form.h"
#include "table/para_io.h"
#include "store/para_store.h"
#include "store/run_state.h"
#include "ui/message_box.h"

using namespace store;
using namespace table;
using namespace qlink;

namespace connection {

TransferRun StartTransfer(int mode, const TransferStart& start) {
    TransferRun run;
    if (!RSset || !WorkBar || !Parameters) return run;
    // Also while the link is down: the test opens the line anew. One box says what
    // happened: the test's own when the port could not be opened, else that the
    // inverter does not answer.
    if (!RSset->OpenAndCheckLink()) {
        if (PortOpen) ui::messageBox(WithLinkHint(Msg(2)), MsgCaption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return run;
    }
    run.linkAnswered = true;
    ResultAllowed = true;

    auto result = std::make_unique<TResultForm1>(start.owner);
    ResultForm1 = result.get();
    result->SetPrintAllowed(start.printAllowed);
    if (start.resultActivated) QObject::connect(result.get(), &TResultForm1::activated, result.get(), start.resultActivated);

    const TransferOptions options = CurrentTransferOptions();
    if (options.maintenance) {
        // The hidden parameters are opened for the transfer; the code stays in.
        const int access = FindParaIndex(QStringLiteral("FB91"));
        if (access >= 0) {
            bool failed = false;
            RSset->TransferParameter(access, QString::number(LoadAccessCode(ProductIni)), failed, QStringLiteral("P"));
        }
        CommRange = LastIndex;
    } else {
        CommRange = LastUserIndex;
    }
    TransferMode = mode;
    DialogDone = false;
    WorkBar->Label2->hide();
    ui::showModal(WorkBar);
    ui::processMessages();

    if (DialogDone) {
        run.started = true;
        run.aborted = !ResultAllowed;
        const TransferOptions now = CurrentTransferOptions();
        const bool wanted = mode == 2 ? now.showCompareResult : now.showCommResult;
        if (ResultAllowed && wanted) {
            ui::showModal(result.get());
            ui::processMessages();
            run.resultShown = true;
        }
        run.rebuildTable = mode != 2;
    }
    result.reset();
    ResultForm1 = nullptr;
    DialogDone = false;
    return run;
}

}  // namespace connection
