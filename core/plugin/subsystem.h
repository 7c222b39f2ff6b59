#pragma once

namespace karmo {

// The parts of the program, each in its own folder; the main menu's items belong to them.
enum class Subsystem {
    Core,
    Clients,
    CaseCard,
    Items,
    Invoicing,
    Sales,
    Stock,
    Clinical,
    Lab,
    Certificates,
    Booking,
    Staff,
    Takings,
    Statistics
};

// The folder of the subsystem's sources ("core", "clients", …).
const char* SubsystemFolder(Subsystem subsystem);

}  // namespace karmo
