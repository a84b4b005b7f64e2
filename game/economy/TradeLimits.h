#pragma once
// Named numbers of the trading post, its merchants, the automatic exchange and the merchant boat.
#include "system/Time.h"
#include "system/Types.h"

namespace TradeLimits {

// Description file versions and the blocks they read.
constexpr int32 ValueFileVersion = 3;
constexpr int32 ValueBlockVersion = 0;
constexpr int32 TradeFileVersion = 7;
constexpr int32 TradeBlockVersion = 1;
constexpr int32 BoatFileVersion = 2;
constexpr int32 BoatBlockVersion = 0;

// Saved blocks of the components.
constexpr int32 TradeVersion = 0;
constexpr int32 BoatVersion = 0;
constexpr int32 EmptyBlockVersion = 0;

// Defaults of a value and of a post's description.
constexpr int32 DefaultQuantity = 100;
constexpr float DefaultDiseaseFactor = 0.333f;
constexpr int32 DefaultDiseaseMonths = 3;

// Post states: waiting for the next visit, merchant on the way, merchant at the post; removal.
constexpr int32 StateWaiting = 2;
constexpr int32 StateRemoval = 3;
constexpr int32 StateTravelling = 18;
constexpr int32 StateAtPost = 19;

// Triggers between the post and its boat.
constexpr int32 TriggerLeaveDock = 0;
constexpr int32 TriggerSailAway = 1;
constexpr int32 TriggerDocked = 9;
constexpr int32 TriggerDismissed = 10;
constexpr int32 TriggerLost = 11;

// Purchase modes: when the standing orders are bought.
constexpr int32 PurchaseNever = 0;
constexpr int32 PurchaseOnArrival = 1;
constexpr int32 PurchaseOnDeparture = 2;

// Merchant order modes: none, the next visit only, every visit.
constexpr int32 OrderNone = 0;
constexpr int32 OrderOnce = 1;
constexpr int32 OrderKept = 2;

// No merchant at the post.
constexpr int32 NoMerchant = -1;

constexpr double MonthSeconds = 300.0;
// How long a merchant stays at the post.
constexpr System::Time StayTime = System::Time::FromTicks(System::Time::TicksPerSecond * 900);
// The wait between visits is never shorter than one step, whatever the schedule says.
constexpr System::Time MinimumWait = System::Time::FromTicks(System::Time::TicksPerSecond / 60);
// Ordered goods are sold dearer; merchants pay three quarters for the middling kinds.
constexpr float OrderedPriceFactor = 1.25f;
constexpr float ThreeQuarterPrice = 0.75f;

// The merchant's event in the town's log.
constexpr int32 MerchantEventType = 13;
constexpr int32 MerchantEventKind = 2;

// The post's interaction points that bound the pen where bought animals wait (the first two).
constexpr int32 PenPointKind = 2;
// How far inside the map's edge an animal of a pen partly beyond it comes out, in cells.
constexpr float PenEdgeMargin = 0.05f;

// The boat: the point it docks at, how close it steers before moving on, docking and leaving.
constexpr const char* DockPointName = "boat";
constexpr float SteerFar = 6.0f;
constexpr float SteerNear = 3.0f;
constexpr float DockApproachSquared = 64.0f;
constexpr float DockedDistance = 0.2f;
constexpr float DockSlowdown = 0.125f;
constexpr float DockMinimumFactor = 0.33f;
constexpr float LeaveDistance = 3.0f;
constexpr int32 MaxRouteCells = 4096;

// Boat states and the animation each plays.
constexpr int32 BoatArriving = 0;
constexpr int32 BoatDocking = 1;
constexpr int32 BoatDocked = 2;
constexpr int32 BoatLeaving = 3;
constexpr int32 BoatSailingAway = 4;
constexpr int32 AnimationIdle = 0;
constexpr int32 AnimationSail = 1;
constexpr int32 AnimationDock = 2;
constexpr int32 AnimationLeave = 3;

// Saved counts above these are damage, not a town.
constexpr int32 MaxSavedRecords = 1 << 12;
constexpr int32 MaxSavedWaypoints = 1 << 16;

}  // namespace TradeLimits
