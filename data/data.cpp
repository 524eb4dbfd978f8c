// Game data and configuration: documents, profile, grid model, calendar, lives, tables, signals.
