#pragma once
// The trade window of a trading post: the exchange with the merchant at the post, the stock the
// post's workers keep, the standing orders the automatic exchange buys by, and what the current
// merchant kind should bring next time. The user object is the post's entity; every pass reads
// the post's components afresh and changes the game only through their operations.
#include <vector>

#include "game/entity/EntityHandle.h"
#include "ui/DialogController.h"
#include "ui/DialogHandle.h"

class ComponentDescription;
class ComponentEntity;
class RawMaterialDescription;
class StorageComponent;
class TradeComponent;
class ValueDescription;
namespace UI {
class ButtonElement;
class CheckElement;
class ComboElement;
class LabelElement;
class NumberElement;
class SpinnerElement;
class TableElement;
class TextElement;
}

class TradeUI : public UI::DialogController {
    OBJECT_TYPE(TradeUI)

    void OnCreated() override;
    void OnOpened() override;
    void OnClosed() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;
    void OnSerializeSettings(IO::Stream& stream) override;

    struct Totals {
        int32 sell = 0, buy = 0;
        bool room = true;
        // Animals bought can be let out at the post (nothing is paid for what cannot be
        // delivered).
        bool delivered = true;
    };
    // What the exchange as entered would come to.
    Totals GetTotals() const;
    // The step of a spinner whose range ends at maximum.
    static int32 SpinnerStep(int32 maximum, int32 current);
    int32 GetSellLineCount() const { return static_cast<int32>(m_sell.size()); }
    const ComponentDescription* GetSellKind(int32 i) const { return m_sell[size_t(i)].kind; }
    int32 GetStorageLineCount() const { return static_cast<int32>(m_storage.size()); }
    const ComponentDescription* GetStorageKind(int32 i) const { return m_storage[size_t(i)].kind; }

private:
    struct SellLine {
        const ComponentDescription* kind = nullptr;
        int32 amount = 0;
    };
    struct BuyLine {
        const ComponentDescription* kind = nullptr;
        int32 amount = 0;
    };
    struct StorageLine {
        const ComponentDescription* kind = nullptr;
    };
    struct RowCell {
        UI::Element* root = nullptr;           // the row, hidden while it shows no goods
        UI::LabelElement* label = nullptr;
        UI::NumberElement* first = nullptr;    // available (sell), offered (buy), stock (storage)
        UI::NumberElement* price = nullptr;
        UI::SpinnerElement* spinner = nullptr;
    };
    struct OrderRow {
        UI::ButtonElement* up = nullptr;
        UI::ButtonElement* down = nullptr;
        UI::LabelElement* label = nullptr;
        UI::SpinnerElement* spinner = nullptr;
    };

    ComponentEntity* Post() const;
    TradeComponent* Trade() const;
    StorageComponent* Storage() const;
    bool MerchantAtPost() const;

    void FillTable(UI::TableElement* table, int32 entries);
    void BindCells();
    void RefreshSell();
    void RefreshBuy();
    void RefreshStorage();
    void RefreshTotals();
    void UpdateOrderRows();
    void DoTrade();
    void Dismiss();

    std::vector<SellLine> m_sell;
    std::vector<BuyLine> m_buy;
    std::vector<StorageLine> m_storage;
    std::vector<RowCell> m_sellCells, m_buyCells, m_storageCells;
    std::vector<OrderRow> m_orderRows;
    std::vector<UI::CheckElement*> m_orderChecks;
    std::vector<const ComponentDescription*> m_tradeable;
    UI::TableElement* m_tableSell = nullptr;
    UI::TableElement* m_tableBuy = nullptr;
    UI::TableElement* m_tableStorage = nullptr;
    UI::TableElement* m_tablePurchase = nullptr;
    UI::TableElement* m_tableOrder = nullptr;
    UI::ButtonElement* m_trade = nullptr;
    UI::ButtonElement* m_dismiss = nullptr;
    UI::NumberElement* m_sellTotal = nullptr;
    UI::NumberElement* m_buyTotal = nullptr;
    UI::TextElement* m_noStorage = nullptr;
    UI::TextElement* m_tooMuch = nullptr;
    UI::TextElement* m_notEnough = nullptr;
    UI::ComboElement* m_purchase = nullptr;
    UI::ComboElement* m_order = nullptr;
    UI::ComboElement* m_sort = nullptr;
    // The post, taken from the user object when the window is made: the post may be torn down
    // with its trade window open, and the window then closes.
    EntityHandle m_post;
    int32 m_offerCount = -1;
    int32 m_merchantKind = -2;   // the merchant kind the tables were filled for (-1 none)
    bool m_raised = false;       // brought over the post's window once, after the click that opened it
};

// The trading post's page: its button opens the post's trade window, or brings forward the one
// already open. The window outlives the page (it has its own close button).
class TradeOpenUI : public UI::DialogController {
    OBJECT_TYPE(TradeOpenUI)

    void OnCreated() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    UI::DialogInstance* GetTradeWindow() const { return m_trade.Get(); }

private:
    UI::DialogHandle m_trade;
};
