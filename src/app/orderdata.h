// The order data: one set of contact data and one upgrade choice, shared by
// every order form and edited in place by their text fields. They outlive
// every form, so a new form shows them as the last edit left them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pstring.h"

// Each buffer's capacity is its field's maximum length.
extern PString OrderName;     // 50
extern PString OrderCompany;  // 40
extern PString OrderAddress;  // 40
extern PString OrderCity;     // 20
extern PString OrderState;    // 20
extern PString OrderCountry;  // 20
extern PString OrderPostal;   // 12
extern PString OrderPhone;    // 20
extern PString OrderFax;      // 20

// 0 when no offer is chosen, otherwise the chosen offer, 1 to 3.
extern int16_t UpgradeChoice;

// One labelled field of the form, in the order the form lays them out.
struct OrderFieldEntry {
  std::string_view label;  // exact, trailing spaces included: they place the field box
  PString* buffer;
};
constexpr int OrderFieldCount = 9;
extern const std::array<OrderFieldEntry, OrderFieldCount> OrderFields;

constexpr int OfferCount = 3;
extern const std::array<std::string_view, OfferCount> OfferLabels;

// The initial values of all order data.
void ResetOrderData();
