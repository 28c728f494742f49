# The assets that the game reads just as they are written.
file(GLOB folders LIST_DIRECTORIES true ${FROM}/resources ${FROM}/locales ${FROM}/tables)
file(COPY ${folders} DESTINATION ${TO})
