#pragma once

// How a lookup is offered: list only, or with the search panel.
enum pgStyle { pgSingle, pgWordSearch };
