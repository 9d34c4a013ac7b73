/** Origin of the community web site (news images, registration link). No trailing slash. */
export const siteBaseUrl = 'https://corvanta.com.br';
