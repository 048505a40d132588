/*
 * Holds the order's nine strings and chosen offer, with the tables from which the form builds its
 * rows, and fills them with starting values before main runs.
 */
#include "app/orderdata.h"

PString OrderName = MakeString(50);
PString OrderCompany = MakeString(40);
PString OrderAddress = MakeString(40);
PString OrderCity = MakeString(20);
PString OrderState = MakeString(20);
PString OrderCountry = MakeString(20);
PString OrderPostal = MakeString(12);
PString OrderPhone = MakeString(20);
PString OrderFax = MakeString(20);

// The chosen offer's number, 1 to 3, or 0 for none; its label is OfferLabels[UpgradeChoice - 1].
int16_t UpgradeChoice = 2;

// An entry's index decides its row, column and hot-spot id. Labels of the full-width rows and the
// left column are padded to eight characters, so their boxes line up 64 pixels in.
const std::array<OrderFieldEntry, OrderFieldCount> OrderFields = {{
    {"Name    ", &OrderName},
    {"Company ", &OrderCompany},
    {"Address ", &OrderAddress},
    {"City    ", &OrderCity},
    {"State ", &OrderState},
    {"Country ", &OrderCountry},
    {"Postal ", &OrderPostal},
    {"Phone#  ", &OrderPhone},
    {"Fax# ", &OrderFax},
}};

const std::array<std::string_view, OfferCount> OfferLabels = {
    "Level One to Three ($149)",
    "Level Two to Three ($89)",
    "Level Two to Extended Level Three ($249)",
};

namespace {

// The values a run starts with, set again by ResetOrderData.
struct InitialOrder {
  InitialOrder() { ResetOrderData(); }
};
// Must stay below the strings: objects in one source file are initialised from top to bottom, and
// this constructor writes to all nine.
const InitialOrder Initial;

}  // namespace

void ResetOrderData() {
  StrAssign(OrderName, "Dana Quillo");
  StrAssign(OrderCompany, "VIMO Systems Corporation");
  StrAssign(OrderAddress, "27 Alder Street, #4B");
  StrAssign(OrderCity, "Lakeforth");
  StrAssign(OrderState, "Greyhaven County");
  StrAssign(OrderCountry, "Norvia");
  StrAssign(OrderPostal, "Q1Z 9K7");
  StrAssign(OrderPhone, "(555) 010-3344");
  StrAssign(OrderFax, "(555) 010-7788");
  UpgradeChoice = 2;
}
