// The application framework: start-up, persistence, asset bundles, screens and helpers.
