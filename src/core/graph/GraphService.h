#pragma once

// The Local Area Graph, redrawn by the refresh cycle while it is open.
class GraphService
{
public:
    virtual ~GraphService() = default;
    virtual void drawLocalGraph(int mode) = 0;
    // Loaded, from showing until closed.
    virtual bool isOpen() const = 0;
};
