import { clsx, type ClassValue } from 'clsx';
import { twMerge } from 'tailwind-merge';

/** Joins class inputs like clsx, then lets later Tailwind utilities win over earlier ones of the same group. */
export function classNames(...inputs: ClassValue[]): string {
  return twMerge(clsx(inputs));
}
