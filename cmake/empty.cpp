// Placeholder so that a module folder with no sources still forms a library.
