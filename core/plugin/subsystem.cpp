/*
 * Maps each Subsystem to its source folder's name, a string literal the caller must not free.
 */
#include "core/plugin/subsystem.h"

namespace karmo {

const char* SubsystemFolder(Subsystem subsystem) {
    // There is no default case, so a compiler that checks switches over enums can warn when a new
    // Subsystem has no folder here.
    switch (subsystem) {
        case Subsystem::Core:
            return "core";
        case Subsystem::Clients:
            return "clients";
        case Subsystem::CaseCard:
            return "casecard";
        case Subsystem::Items:
            return "items";
        case Subsystem::Invoicing:
            return "invoicing";
        case Subsystem::Sales:
            return "sales";
        case Subsystem::Stock:
            return "stock";
        case Subsystem::Clinical:
            return "clinical";
        case Subsystem::Lab:
            return "lab";
        case Subsystem::Certificates:
            return "certificates";
        case Subsystem::Booking:
            return "booking";
        case Subsystem::Staff:
            return "staff";
        case Subsystem::Takings:
            return "takings";
        case Subsystem::Statistics:
            return "statistics";
    }
    // Reached only by a number cast to Subsystem that matches no enumerator.
    return "";
}

}  // namespace karmo
