#pragma once
// The device objects of one setup, in the order of the setup record's slots: device i describes
// slot i. The list owns its devices. It does not follow later changes of the setup record;
// after a change its users build it again.

#include "device/Device.h"

#include <memory>
#include <vector>

struct TSetupData;

class CDevList
{
public:
    CDevList() = default;
    // Builds the list from the record; a slot with an unknown type ends the list there (the
    // result of CreateFromSetup is not kept).
    explicit CDevList(const TSetupData& setup);
    ~CDevList();
    CDevList(const CDevList&) = delete;
    CDevList& operator=(const CDevList&) = delete;

    // Deletes every device.
    void Clear();
    int GetAnzDev() const { return static_cast<int>(m_DevPtrArr.size()); }

    // The device at position iDev; the list keeps ownership. An index not below GetAnzDev
    // asserts and gives a placeholder device without values (no analog and no digital values,
    // frame operations refused), never memory outside the list.
    CDevice& Dev(unsigned iDev);
    const CDevice& Dev(unsigned iDev) const;
    CDevice& operator[](unsigned iDev) { return Dev(iDev); }
    const CDevice& operator[](unsigned iDev) const { return Dev(iDev); }

    // Appends a device of the type code. Devices without fixed value counts get the two counts
    // (a negative count gives no values); others keep their type's counts. False, with the list
    // unchanged, when the code is unknown.
    bool AddDev(int code, int anzAna, int anzDig);
    // Rebuilds the list: one device per slot 0 to GetAnzDev() - 1 of the record. The first
    // unknown type ends the operation with false; the devices added before stay. A device
    // count above the eight slots gives the eight devices and false.
    bool CreateFromSetup(const TSetupData& setup);

private:
    CDevice& Ersatz() const;

    std::vector<std::unique_ptr<CDevice>> m_DevPtrArr;
    // Handed out after a bad index; made on first use.
    mutable std::unique_ptr<CDevice> m_pErsatz;
};
