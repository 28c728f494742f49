/*
 * Turns each RelationshipChanged signal of the board into a row at index 0, above the older news,
 * and removes a row when the player closes it.
 */
#include "ui/battle/hud/relationship_windows.h"

#include "battlefield/board_events.h"
#include "model/media_lookup.h"

void RelationshipWindows::OnCreate()
{
    connect(&BoardEvents::Get(), &BoardEvents::RelationshipChanged, this,
            &RelationshipWindows::ShowRelationshipChangeMessage);
}

void RelationshipWindows::ShowRelationshipChangeMessage(const QString& p_country1, const QString& p_country2,
                                                        const QString& p_text)
{
    const QString secondFlag = p_country2.isEmpty() ? QString() : StaticClass::GetFlagSprite(p_country2);
    rows.Insert(0, {StaticClass::GetFlagSprite(p_country1), secondFlag, p_text});
}

void RelationshipWindows::CloseRelationShipMessage(int p_row)
{
    PlayClick();
    // An index that has no row is ignored, though the click is still heard.
    if (rows.Has(p_row))
        rows.Remove(p_row);
}
