/** One language's texts, keyed "area.name". */
export type Table = Record<string, string>;
